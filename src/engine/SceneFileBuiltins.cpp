// The engine's own components as scene files name them, with their fields.
#include "engine/Audio.h"
#include "engine/Render.h"
#include "engine/SceneRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PanelFit.h"
#include "engine/ui/Ui.h"

namespace {

// Field is given a pointer to a member, Setter a function that takes the component and the value.
// Use a Setter where the change has to go through a method of the component, as SetSprite does
// below. The strings are the keys that scene files use, so renaming one makes the files that still
// use the old key fail to match it.
void RegisterWorld() {
    // Range belongs to the field named just before it, so it must stay directly under
    // orthographicSize. A file with 0 there is refused with "expected a number from 0.1 to 10000,
    // got ..." and the value is never stored.
    SceneRegistry::Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Range(0.1, 10000)  // none or a negative one would turn every tap away
        .Field("backgroundColor", &Camera::backgroundColor);
    // All four values go through the renderer's own methods, so whatever those methods do besides
    // storing the value also happens for a loaded scene. A null sprite in the file is read as a
    // null pointer, not as an error, so SetSprite must be able to take one.
    SceneRegistry::Register<SpriteRenderer>("SpriteRenderer")
        .Setter<const Sprite*>("sprite", [](SpriteRenderer& r, const Sprite* s) { r.SetSprite(s); })
        .Setter<Color>("color", [](SpriteRenderer& r, Color c) { r.SetColor(c); })
        .Setter<Vector2>("size", [](SpriteRenderer& r, Vector2 s) { r.SetSize(s); })
        .Setter<int>("sortingOrder", [](SpriteRenderer& r, int o) { r.SetSortingOrder(o); });
    SceneRegistry::Register<HitBox>("HitBox")
        .Field("size", &HitBox::size)
        .Field("offset", &HitBox::offset);
    // The widths, colour and material are written to members, while sortingOrder goes through its
    // method. The material is given as a resource path, or as null to clear one set by a template.
    SceneRegistry::Register<LineRenderer>("LineRenderer")
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("color", &LineRenderer::color)
        .Field("material", &LineRenderer::material)
        .Setter<int>("sortingOrder", [](LineRenderer& r, int o) { r.SetSortingOrder(o); });
    // Both ends of the range are allowed for generations: 0 and 1000 pass, 1001 is refused. The
    // other numbers have no Range, so a file may give any number of the right type.
    SceneRegistry::Register<LightningLine>("LightningLine")
        .Field("startPosition", &LightningLine::startPosition)
        .Field("endPosition", &LightningLine::endPosition)
        .Field("generations", &LightningLine::generations)
        .Range(0, 1000)  // a point each
        .Field("chaosFactor", &LightningLine::chaosFactor)
        .Field("duration", &LightningLine::duration)
        .Field("rows", &LightningLine::rows)
        .Field("columns", &LightningLine::columns);
}

void RegisterAudio() {
    // There is nothing to set on a listener, but it still has to be registered for a file to be
    // able to name it.
    SceneRegistry::Register<AudioListener>("AudioListener");
    // The clip is a resource path and is loaded while the file is read, so a missing sound fails
    // the file at load and not at the first play.
    SceneRegistry::Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("playOnAwake", &AudioSource::playOnAwake);
}

void RegisterLayout() {
    // Canvas has a plain sortingOrder member, unlike the renderers above, which take theirs
    // through a method.
    SceneRegistry::Register<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceResolution", &Canvas::referenceResolution);
    SceneRegistry::Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    // The two paths are passed on as the file gives them. Nothing here checks that they lead to an
    // object.
    SceneRegistry::Register<PanelFit>("PanelFit")
        .Field("listPath", &PanelFit::listPath)
        .Field("bodyPath", &PanelFit::bodyPath)
        .Field("minListHeight", &PanelFit::minListHeight);
    // The vector2 fields take exactly two numbers: [0.5, 0.5] is read, while [0.5] and [0.5, 0.5,
    // 0] are refused.
    SceneRegistry::Register<RectTransform>("RectTransform")
        .Field("size", &RectTransform::size)
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot);
    SceneRegistry::Register<SafeArea>("SafeArea");
    SceneRegistry::Register<CanvasScaler>("CanvasScaler")
        .Field("landscape", &CanvasScaler::landscape);
    // Setter names the type of the value in the file, and the lambda only assigns it, so the
    // member's type merely has to accept that assignment. The scale here is one float: a list such
    // as [2, 2] is refused, although ReadScale would take it. The position may leave out z, which
    // then becomes 0.
    SceneRegistry::Register<LandscapeLayout>("LandscapeLayout")
        .Setter<Vector2>("anchorMin", [](LandscapeLayout& l, Vector2 v) { l.anchorMin = v; })
        .Setter<Vector2>("anchorMax", [](LandscapeLayout& l, Vector2 v) { l.anchorMax = v; })
        .Setter<Vector2>("pivot", [](LandscapeLayout& l, Vector2 v) { l.pivot = v; })
        .Setter<Vector2>("size", [](LandscapeLayout& l, Vector2 v) { l.size = v; })
        .Setter<Vector3>("position", [](LandscapeLayout& l, Vector3 v) { l.position = v; })
        .Setter<float>("scale", [](LandscapeLayout& l, float v) { l.scale = v; });
    // Choice lists the names a file may use, compared exactly and with case, so "UpperLeft" is
    // refused. The error lists the names in the order written here. A new alignment needs an entry
    // here before files can use it.
    SceneRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup")
        .Field("spacing", &VerticalLayoutGroup::spacing)
        .Setter<Numbers4>("padding",
                          [](VerticalLayoutGroup& g, Numbers4 p) {
                              // The four numbers fill padding in the order its braces take them,
                              // so a change of that order changes the meaning of existing files.
                              // The reader accepts exactly four, so each index is present.
                              g.padding = {p[0], p[1], p[2], p[3]};
                          })
        .Choice("childAlignment", &VerticalLayoutGroup::childAlignment,
                {{"upperLeft", ChildAlignment::upperLeft},
                 {"upperCenter", ChildAlignment::upperCenter},
                 {"upperRight", ChildAlignment::upperRight},
                 {"middleLeft", ChildAlignment::middleLeft},
                 {"middleCenter", ChildAlignment::middleCenter},
                 {"middleRight", ChildAlignment::middleRight},
                 {"lowerLeft", ChildAlignment::lowerLeft},
                 {"lowerCenter", ChildAlignment::lowerCenter},
                 {"lowerRight", ChildAlignment::lowerRight}});
    SceneRegistry::Register<PanelTransition>("PanelTransition")
        .Field("duration", &PanelTransition::duration)
        .Field("backdropPath", &PanelTransition::backdropPath);
}

void RegisterGraphics() {
    // Only the string itself goes through a method, SetText; the styling fields are set as
    // members. The string arrives by value and is moved on, which saves a copy.
    SceneRegistry::Register<Text>("Text")
        .Setter<std::string>("text", [](Text& t, std::string s) { t.SetText(std::move(s)); })
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("bold", &Text::bold)
        .Choice(
            "alignment", &Text::alignment,
            {{"left", TextAlign::left}, {"center", TextAlign::center}, {"right", TextAlign::right}})
        .Choice("verticalAlignment", &Text::verticalAlignment,
                {{"top", TextVerticalAlign::top},
                 {"middle", TextVerticalAlign::middle},
                 {"bottom", TextVerticalAlign::bottom}})
        .Field("wrap", &Text::wrap)
        .Field("outline", &Text::outline)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("shadow", &Text::shadow)
        .Field("shadowColor", &Text::shadowColor)
        .Field("shadowOffset", &Text::shadowOffset)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("raycastTarget", &Text::raycastTarget);
    // The kind of image is "imageType" in files: "type" names the component.
    SceneRegistry::Register<Image>("Image")
        .Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Choice("imageType", &Image::type,
                {{"simple", ImageType::simple}, {"sliced", ImageType::sliced}})
        .Choice("fillMethod", &Image::fillMethod,
                {{"none", FillMethod::none},
                 {"horizontal", FillMethod::horizontal},
                 {"vertical", FillMethod::vertical}})
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("cover", &Image::cover);
    // Takes a texture path where Image takes a sprite path; the two are loaded by different
    // functions of Resources. Null is accepted for both and clears the reference.
    SceneRegistry::Register<RawImage>("RawImage")
        .Field("texture", &RawImage::texture)
        .Field("color", &RawImage::color)
        .Field("raycastTarget", &RawImage::raycastTarget)
        .Field("cornerRadius", &RawImage::cornerRadius);
    // The range covers count alone, from 0 to 1000 with both ends allowed. Lifetime, speed and the
    // rest are checked for type only.
    SceneRegistry::Register<ParticleEffect>("ParticleEffect")
        .Field("sprite", &ParticleEffect::sprite)
        .Field("count", &ParticleEffect::count)
        .Range(0, 1000)  // made at once on every play
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("speed", &ParticleEffect::speed)
        .Field("particleSize", &ParticleEffect::particleSize)
        .Field("startColor", &ParticleEffect::startColor)
        .Field("endColor", &ParticleEffect::endColor)
        .Field("gravity", &ParticleEffect::gravity)
        .Field("playOnAwake", &ParticleEffect::playOnAwake)
        .Field("sortingOrder", &ParticleEffect::sortingOrder);
}

void RegisterControls() {
    // A file can set only whether the button responds. What a press does has to be connected in
    // code.
    SceneRegistry::Register<Button>("Button").Field("interactable", &Button::interactable);
    // The value comes last so that the range and rounding apply to it.
    SceneRegistry::Register<Slider>("Slider")
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("interactable", &Slider::interactable)
        .Field("fillPath", &Slider::fillPath)
        .Field("handlePath", &Slider::handlePath)
        .Setter<float>("value", [](Slider& s, float v) { s.SetValueWithoutNotify(v); });
    // Unlike the slider's, this value is a plain member, so its place among the fields does not
    // matter. No Range is attached to value or size.
    SceneRegistry::Register<Scrollbar>("Scrollbar")
        .Choice(
            "direction", &Scrollbar::direction,
            {{"vertical", ScrollDirection::vertical}, {"horizontal", ScrollDirection::horizontal}})
        .Field("value", &Scrollbar::value)
        .Field("size", &Scrollbar::size)
        .Field("interactable", &Scrollbar::interactable)
        .Field("handlePath", &Scrollbar::handlePath)
        .Field("handleColor", &Scrollbar::handleColor);
    // The two paths are kept as given and not checked here. The numbers for inertia and elasticity
    // have no Range.
    SceneRegistry::Register<ScrollRect>("ScrollRect")
        .Field("contentPath", &ScrollRect::contentPath)
        .Field("vertical", &ScrollRect::vertical)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("scrollbarPath", &ScrollRect::scrollbarPath)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("elasticity", &ScrollRect::elasticity);
}

}  // namespace

// The register functions above are private to this file, so a group that is not called from here
// is never registered and its components stay unknown to scene files. No component name appears in
// two groups.
void RegisterBuiltinSceneComponents() {
    RegisterWorld();
    RegisterAudio();
    RegisterLayout();
    RegisterGraphics();
    RegisterControls();
}
