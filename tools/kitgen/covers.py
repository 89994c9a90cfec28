"""Theme pictures at "<Theme>/<Theme>": the theme's cover in the theme panel and
on the start screen, and the level's backdrop behind the board.

So that both uses work, the picture is calm at the edges (the HUD and the
buttons sit there) and carries its hero in the middle, where in a level the
translucent board panel and the tiles mute it.
"""
import math
import os

from PIL import Image, ImageFilter

import draw as D
import style as S
from scenery import _bokeh, _rays

# hero picture, then the pictures around it (resource names within the theme)
COVER = {
    'Animal': ['huli', 'tutou', 'xiongtou', 'goutou', 'qingwatou', 'houtou', 'niutou'],
    'National_Flag': ['China', 'Brazil', 'French', 'Canada', 'Britain', 'Italy', 'India'],
    'Fruit': ['strawberry', 'watermelon', 'lemon', 'purple_grape', 'apple', 'banana',
              'oranges'],
    'Sweetmeats': ['caomeidangao', 'tiantianquan', 'juxingbangbangtang', 'makalong',
                   'xiangcaodangao', 'qiaokeli', 'bangbangtang'],
    'Cosmetics': ['口红', '香水', '眼影盘', '镜子', '粉饼', '腮红', '化妆刷'],
    'Movement': ['足球', '篮球', '网球拍', '滑板', '橄榄球', '排球', '拳击手套'],
    'Outer_Space': ['火箭', '星球', '地球', '宇航员帽子', '宇宙飞船', '卫星', '月亮车'],
    'Toy': ['布偶熊', '风车', '风筝', '陀螺', '玩具车', '不倒翁', '箭靶'],
    'Motorbike': ['one', 'seven', 'nine', 'two', 'three', 'five', 'eight'],
    'Billiards': ['eight', 'one', 'nine', 'three', 'five', 'two', 'six'],
}

# satellites around the hero: (dx, dy, side, tilt) from the medallion centre
ORBIT = [(-360, -330, 230, -12), (370, -300, 220, 11), (-420, 110, 210, 9),
         (420, 160, 220, -10), (-250, 470, 200, -6), (270, 500, 210, 8)]


def _pattern(assets, theme, names, size, alpha):
    """The theme's pictures, small and tilted, on a staggered grid."""
    w, h = size
    pics = [Image.open(os.path.join(assets, theme, n + '.png')).convert('RGBA') for n in names]
    pattern = D.blank(size)
    step_x, step_y, side = 250, 230, 130
    k = 0
    for row in range(-1, h // step_y + 2):
        for col in range(-1, w // step_x + 2):
            x = col * step_x + (step_x // 2 if row % 2 else 0) + 60
            y = row * step_y + 60
            m = pics[k % len(pics)].resize((side, side), Image.LANCZOS)
            m = m.rotate(14 if (row + col) % 2 else -14, resample=Image.BICUBIC)
            pattern.alpha_composite(m, (x - side // 2, y - side // 2))
            k += 3
    pattern.putalpha(pattern.getchannel('A').point(lambda a: a * alpha // 255))
    return pattern


def cover(assets, theme):
    size = S.REFERENCE
    w, h = size
    accent = S.THEME_ACCENT[theme]
    top, bottom = D.lighter(accent, 0.25), D.lighter(accent, 0.78)
    if theme == 'Outer_Space':
        top, bottom = D.darker(accent, 0.35), D.lighter(accent, 0.35)
    im = D.vgrad(size, top, bottom)
    cx, cy = w // 2, round(h * 0.46)
    _rays(im, cx, cy, 18, 30)
    _bokeh(im, [(150, 260, 220), (1100, 520, 260), (180, 1700, 260), (1080, 2000, 240)],
           S.NEUTRAL['white'], 50)
    names = COVER[theme]
    im.alpha_composite(_pattern(assets, theme, names, size, 40))
    hero = D.blank(size)
    halo = D.ellipse(size, (cx - 420, cy - 420, cx + 420, cy + 420))
    D.pour_alpha(hero, halo.filter(ImageFilter.GaussianBlur(60)), S.NEUTRAL['white'], 150)
    for i, (dx, dy, side, tilt) in enumerate(ORBIT):
        t = _sticker(assets, theme + '/' + names[1 + i % (len(names) - 1)], side, tilt)
        x, y = cx + dx - t.size[0] // 2, cy + dy - t.size[1] // 2
        sh = Image.new('L', size, 0)
        sh.paste(t.getchannel('A').filter(ImageFilter.GaussianBlur(12)), (x, y + 14))
        D.pour_alpha(hero, sh, S.NEUTRAL['shadow'], 70)
        hero.alpha_composite(t, (x, y))
    r = 300
    disc = D.ellipse(size, (cx - r, cy - r, cx + r, cy + r))
    D.shadow(hero, disc, 'high')
    D.pour(hero, D.grow(disc, 22), S.NEUTRAL['white'])
    D.pour(hero, D.grow(disc, 10), accent)
    D.pour(hero, disc, D.radial(size, S.NEUTRAL['white'], D.lighter(accent, 0.7), cx, cy - 80,
                                r * 1.4))
    pic = Image.open(os.path.join(assets, theme, names[0] + '.png')).convert('RGBA')
    side = 440
    pic = pic.resize((side, side), Image.LANCZOS)
    hero.alpha_composite(pic, (cx - side // 2, cy - side // 2))
    D.gloss(hero, disc, (cx - r + 60, cy - r + 20, cx + r - 60, cy - 40), 200, 90)
    im.alpha_composite(hero)
    _sparkle_field(im, cx, cy)
    # a 160-colour palette keeps the file small; dithering hides banding
    return im.convert('RGB').quantize(160, method=Image.MEDIANCUT, dither=Image.FLOYDSTEINBERG)


def _sticker(assets, picture, side, tilt):
    """A die-cut sticker: the picture with a white rim, unlike the square tiles."""
    pic = Image.open(os.path.join(assets, picture + '.png')).convert('RGBA')
    pad = 24
    pic = pic.resize((side, side), Image.LANCZOS)
    out = D.blank((side + 2 * pad, side + 2 * pad))
    a = Image.new('L', out.size, 0)
    a.paste(pic.getchannel('A'), (pad, pad))
    D.pour(out, D.grow(a, 12), S.NEUTRAL['white'])
    out.alpha_composite(pic, (pad, pad))
    return out.rotate(tilt, resample=Image.BICUBIC, expand=True)


def _sparkle_field(im, cx, cy):
    for i, (a, d, r) in enumerate([(20, 380, 26), (140, 400, 20), (215, 360, 30), (300, 420, 22),
                                   (80, 560, 16), (250, 580, 18)]):
        x = cx + d * math.cos(math.radians(a))
        y = cy + d * math.sin(math.radians(a))
        m = D.polygon(im.size, D.star_points(x, y, r, r * 0.28, n=4, rot=0))
        D.pour(im, D.grow(m, 4), (255, 200, 60))
        D.pour(im, m, (255, 255, 235))
