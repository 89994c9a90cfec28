"""The kit's style values: the one source that assets/UI/STYLE.md mirrors.

All sizes are reference pixels of the 1242 x 2208 portrait canvas. With that
canvas filling a ~412 dp wide phone, 1 dp is about 3 px.
"""

REFERENCE = (1242, 2208)
PX_PER_DP = 3

# Shared neutrals (RGB).
NEUTRAL = {
    'ink': (58, 46, 86),          # titles and body text on light surfaces
    'ink_soft': (112, 104, 136),  # captions, secondary text
    'paper': (255, 255, 255),     # panel and card face
    'cream': (255, 248, 236),     # inset areas inside panels
    'line': (232, 224, 244),      # dividers, card lip, track
    'disabled': (184, 180, 196),  # greyed controls
    'shadow': (40, 24, 72),       # every drop shadow, at the alpha of SHADOW
    'white': (255, 255, 255),
}

# Control colours (RGB): base face; the light/dark shades are derived.
CONTROL = {
    'primary': (76, 200, 76),     # start, next, use: the "go" green
    'secondary': (64, 164, 248),  # ordinary actions, most round icons
    'danger': (248, 84, 92),      # close, quit
    'warning': (255, 166, 38),    # pause, hint
    'gold': (255, 196, 40),       # stars, gold, light
    'badge': (255, 64, 72),       # news dot
}

# One accent per theme (RGB): theme panel frames, cover tint, level touches.
THEME_ACCENT = {
    'Animal': (108, 190, 70),
    'National_Flag': (60, 124, 224),
    'Fruit': (255, 138, 30),
    'Sweetmeats': (255, 96, 160),
    'Cosmetics': (168, 108, 224),
    'Movement': (24, 178, 148),
    'Outer_Space': (84, 80, 200),
    'Toy': (255, 180, 0),
    'Motorbike': (90, 128, 170),
    'Billiards': (30, 140, 85),
}

# Display names of the themes (player-facing).
THEME_NAME = {
    'Animal': '动物', 'National_Flag': '国旗', 'Fruit': '水果', 'Sweetmeats': '甜点',
    'Cosmetics': '化妆品', 'Movement': '运动', 'Outer_Space': '太空', 'Toy': '玩具',
    'Motorbike': '摩托车', 'Billiards': '台球',
}

# Type scale: (size px, weight). Font: Noto Sans CJK SC.
TYPE = {
    'title': (112, 'bold'),     # panel titles, banners' small lines
    'heading': (72, 'bold'),    # section headings, button labels on main buttons
    'body': (52, 'regular'),    # list text, dialog text, small button labels
    'caption': (40, 'regular'),  # tips, units, badges' neighbours
    'number': (64, 'bold'),     # HUD level, clock, gold
    'number_big': (120, 'bold'),  # result time, combo count
}
FONT_REGULAR = '/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc'
FONT_BOLD = '/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc'
FONT_INDEX_SC = 2

RADIUS = {'small': 24, 'card': 36, 'button': 48, 'panel': 56}

# Drop shadows: (offset y, blur radius, alpha 0..255) in the shadow colour.
SHADOW = {'low': (6, 8, 70), 'mid': (10, 16, 80), 'high': (16, 28, 90)}

SPACING = {'xs': 12, 'sm': 24, 'md': 36, 'lg': 48, 'xl': 72, 'xxl': 96}

# Heights of controls (reference px): 48 dp minimum, 56 dp for main buttons.
CONTROL_HEIGHT = {'min': 144, 'main': 168, 'icon': 160, 'toggle': 144}

# Outline of text on colour (button labels, HUD numbers): width px and colour.
TEXT_OUTLINE = {'width': 4, 'on_light': NEUTRAL['ink']}
