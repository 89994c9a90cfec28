"""What each tile picture is made of, theme by theme, in picture-id order.

A recipe is either an emoji string, (emoji, recolour arguments) or a drawing
function returning a Pic.
"""
import balls_bikes
import draw_cosmetics as dc
import draw_rackets_animals as dra
import draw_things as dt

THEMES = [
    ('Animal', [
        ('wuzei', '\U0001F991'), ('tutou', dra.rabbit), ('shudaixiong', dra.koala),
        ('xiongtou', '\U0001F43B'), ('niutou', dra.cow), ('huli', '\U0001F98A'),
        ('goutou', '\U0001F436'), ('houtou', '\U0001F435'), ('qingwatou', '\U0001F438'),
        ('shutou', dra.mouse),
    ]),
    ('National_Flag', [
        ('China', '\U0001F1E8\U0001F1F3'), ('Russia', '\U0001F1F7\U0001F1FA'),
        ('Canada', '\U0001F1E8\U0001F1E6'), ('India', '\U0001F1EE\U0001F1F3'),
        ('Brazil', '\U0001F1E7\U0001F1F7'), ('Italy', '\U0001F1EE\U0001F1F9'),
        ('French', '\U0001F1EB\U0001F1F7'), ('America', '\U0001F1FA\U0001F1F8'),
        ('Britain', '\U0001F1EC\U0001F1E7'), ('South_Korea', '\U0001F1F0\U0001F1F7'),
    ]),
    ('Fruit', [
        ('lemon', '\U0001F34B'), ('oranges', '\U0001F34A'), ('avocado', '\U0001F951'),
        ('purple_grape', '\U0001F347'),
        # a deep red-orange ripe mango: the yellow one shared the orange's grey
        ('Mango', ('\U0001F96D', dict(hue=-8, sat=1.0, val=0.7))), ('apple', '\U0001F34E'),
        ('strawberry', '\U0001F353'),
        ('grape', dt.green_grapes),
        ('watermelon', '\U0001F349'), ('banana', '\U0001F34C'),
    ]),
    ('Sweetmeats', [
        ('qiaokeli', '\U0001F36B'), ('juxingbangbangtang', '\U0001F36D'),
        ('shumeidangao', dt.raspberry_cake), ('bangbangtang', dt.round_lollipop),
        ('hanbao', '\U0001F354'), ('maozhuabangbangtang', dt.paw_lollipop),
        ('tiantianquan', '\U0001F369'), ('caomeidangao', '\U0001F370'),
        ('xiangcaodangao', '\U0001F9C1'), ('makalong', dt.macarons),
    ]),
    ('Cosmetics', [
        ('粉饼', dc.powder_compact), ('粉底液', dc.foundation), ('护手霜', dc.hand_cream),
        ('化妆包', dc.makeup_bag), ('化妆刷', dc.makeup_brush), ('镜子', '\U0001FA9E'),
        ('口红', '\U0001F484'), ('腮红', dc.blush), ('香水', dc.perfume),
        ('眼影盘', dc.eyeshadow_palette),
    ]),
    ('Movement', [
        ('棒球手套', dt.baseball_glove), ('橄榄球', '\U0001F3C8'), ('滑板', '\U0001F6F9'),
        ('篮球', '\U0001F3C0'), ('排球', '\U0001F3D0'), ('乒乓球', '\U0001F3D3'),
        ('拳击手套', '\U0001F94A'), ('网球拍', dra.tennis_racket), ('羽毛球拍', dra.badminton_racket),
        ('足球', '\u26BD'),
    ]),
    ('Outer_Space', [
        ('地球', '\U0001F30D'), ('火箭', '\U0001F680'), ('雷达探测仪', '\U0001F4E1'),
        ('太空胶囊', dt.space_capsule), ('望远镜', '\U0001F52D'), ('卫星', '\U0001F6F0\uFE0F'),
        ('星球', '\U0001FA90'), ('宇航员帽子', dt.astronaut_helmet),
        ('宇宙飞船', '\U0001F6F8'), ('月亮车', dt.moon_rover),
    ]),
    ('Toy', [
        ('不倒翁', dt.roly_poly), ('布偶熊', '\U0001F9F8'), ('弹弓', dt.slingshot),
        ('风车', dt.pinwheel), ('风筝', '\U0001FA81'), ('箭靶', '\U0001F3AF'),
        ('水枪', '\U0001F52B'), ('陀螺', dt.spinning_top), ('玩具车', '\U0001F699'),
        # a red ring buoy would sit too close to the red target: make it a deep
        # teal ring, darker than the pale pinwheel
        ('游泳圈', ('\U0001F6DF', dict(hue=120, sat=0.9, val=0.72))),
    ]),
    ('Motorbike', [(n, (lambda n=n: balls_bikes.motorbike(n))) for n in balls_bikes.NUMBERS]),
    ('Billiards', [(n, (lambda i=i: balls_bikes.billiard_ball(i + 1)))
                   for i, n in enumerate(balls_bikes.NUMBERS)]),
]

# Backdrop gradient (top, bottom), board tint and border, per theme.
PALETTE = {
    'Animal': ((150, 214, 110), (236, 248, 196), (214, 240, 180), (110, 170, 80)),
    'National_Flag': ((120, 178, 250), (224, 238, 255), (206, 226, 252), (80, 130, 210)),
    'Fruit': ((255, 176, 100), (255, 240, 200), (255, 226, 186), (226, 140, 60)),
    'Sweetmeats': ((255, 160, 196), (255, 230, 240), (255, 214, 230), (220, 110, 160)),
    'Cosmetics': ((200, 160, 240), (246, 234, 255), (232, 216, 250), (150, 110, 200)),
    'Movement': ((90, 206, 180), (220, 250, 240), (198, 240, 228), (50, 160, 136)),
    'Outer_Space': ((60, 64, 160), (140, 110, 220), (200, 196, 250), (110, 100, 200)),
    'Toy': ((255, 206, 80), (255, 246, 200), (255, 236, 170), (220, 160, 30)),
    'Motorbike': ((130, 160, 196), (226, 234, 244), (214, 224, 238), (90, 116, 150)),
    'Billiards': ((24, 130, 80), (100, 200, 140), (200, 236, 214), (20, 110, 66)),
}
