"""Theme pictures at "<Theme>/<Theme>": the theme's cover in the theme panel and
on the start screen, and the level's backdrop behind the board.

So that both uses work, the picture is a calm wallpaper of the theme's pictures
that the near-opaque board panel hides, with stickers only where no board goes
on any window: the corners below the HUD and a row along the bottom.
"""
import os

from PIL import Image, ImageFilter

import draw as D
import style as S

# the theme's pictures, the one for the middle of the bottom row first (names within the theme);
# the first is also the lead picture that the theme cards lay over the cover (src/screens/ThemeLead.cpp)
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

# Die-cut stickers where no board goes on any window: (picture index into COVER, x, y, side,
# tilt). A board takes the whole middle of the picture (on a tall phone nearly its full width,
# on a tablet or beside a landscape HUD most of its height), so they keep to the corners below
# the HUD and to a row along the bottom, under the board on every phone.
STICKERS = [(1, 50, 470, 150, -12), (2, 1192, 470, 150, 11),
            (5, 110, 2160, 180, -12), (6, 1132, 2160, 180, 12),
            (3, 360, 2150, 180, 9), (4, 882, 2150, 180, -8), (0, 621, 2165, 240, -4)]


def _pattern(assets, theme, names, size, alpha):
    """The theme's pictures, small and tilted, on a staggered grid."""
    w, h = size
    pics = [Image.open(os.path.join(assets, theme, n + '.png')).convert('RGBA') for n in names]
    pattern = D.blank(size)
    step_x, step_y, side = 270, 250, 150
    for row in range(-1, h // step_y + 2):
        for col in range(-1, w // step_x + 2):
            x = col * step_x + (step_x // 2 if row % 2 else 0) + 60
            y = row * step_y + 20  # a row across the top edge, so the picture reaches it
            # shifted each row, so that no column repeats one picture
            m = pics[(3 * col + 2 * row) % len(pics)].resize((side, side), Image.LANCZOS)
            m = m.rotate(14 if (row + col) % 2 else -14, resample=Image.BICUBIC)
            pattern.alpha_composite(m, (x - side // 2, y - side // 2))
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
    # light falling from the right: no line across the picture is one flat colour, so the band
    # of it that a window shows reaches its edges visibly
    side_light = Image.linear_gradient('L').rotate(90).resize(size, Image.BILINEAR)
    D.pour_alpha(im, side_light, S.NEUTRAL['white'], 48)
    cx, cy = w // 2, round(h * 0.46)
    names = COVER[theme]
    # a wallpaper of the theme's pictures: faint enough that the near-opaque board panel hides
    # it, plain enough to stay calm beside the board, and what tells the themes apart on a card
    im.alpha_composite(_pattern(assets, theme, names, size, 64))
    # a wide soft light where the board sits, so a small picture still has its centre
    glow = D.ellipse(size, (cx - 360, cy - 520, cx + 360, cy + 520))
    D.pour_alpha(im, glow.filter(ImageFilter.GaussianBlur(120)), S.NEUTRAL['white'], 40)
    stickers = D.blank(size)
    for i, x, y, side, tilt in STICKERS:
        t = _sticker(assets, theme + '/' + names[i], side, tilt)
        x, y = x - t.size[0] // 2, y - t.size[1] // 2
        sh = Image.new('L', size, 0)
        sh.paste(t.getchannel('A').filter(ImageFilter.GaussianBlur(10)), (x, y + 12))
        D.pour_alpha(stickers, sh, S.NEUTRAL['shadow'], 60)
        stickers.alpha_composite(t, (x, y))
    im.alpha_composite(stickers)
    _sparkle_field(im)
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


def _sparkle_field(im):
    for x, y, r in [(160, 360, 22), (1090, 380, 18), (1150, 600, 16), (90, 620, 18),
                    (245, 2025, 18), (495, 2035, 22), (745, 2030, 20), (1000, 2020, 16)]:
        m = D.polygon(im.size, D.star_points(x, y, r, r * 0.28, n=4, rot=0))
        D.pour(im, D.grow(m, 4), (255, 200, 60))
        D.pour(im, m, (255, 255, 235))
