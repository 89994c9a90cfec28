/*
 * Puts a theme's picture into an image widget now if its file or pack is at hand, or else later.
 * ShowThemePicture asks PutOrWait, which in the second case requests the pack, disables the widget
 * and leaves a PackPicture on the same object. That component polls in Update until the pack is
 * available, then calls Put and switches itself off.
 */
#include "screens/PackPicture.h"

#include "engine/Packs.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/Ui.h"

namespace {

void Put(GameObject& object, const std::string& path) {
    // PackPicture keeps a path but not the widget's type, so both kinds are tried.
    if (auto* image = object.GetComponent<Image>()) {
        image->SetSprite(Resources::LoadSprite(path));
        image->SetEnabled(true);
    }
    if (auto* raw = object.GetComponent<RawImage>()) {
        raw->texture = Resources::LoadTexture(path);
        raw->SetEnabled(true);
    }
    RenderState::MarkDirty();
}

// A picture the game's first files hold (the default theme's cover) needs no pack.
bool AtHand(const std::string& path) {
    return Resources::FileProblem(Resources::Root() / (path + ".png")).empty();
}

// True when the picture was put in place now; else the object waits for its pack, hidden.
bool PutOrWait(Component& image, std::string_view theme, const std::string& path) {
    std::string pack(theme);
    GameObject& object = image.gameObject();
    PackPicture* waiting = object.GetComponent<PackPicture>();
    if (Packs::AllAvailable() || Packs::Available(pack) || AtHand(path)) {
        // An earlier request still waiting here would later put its older picture over this one.
        if (waiting) waiting->SetEnabled(false);
        return true;
    }
    Packs::Request(pack);
    image.SetEnabled(false);
    // An existing waiter is reused, so a second request replaces the path instead of adding a
    // rival.
    if (!waiting) waiting = &object.AddComponent<PackPicture>();
    waiting->pack = pack;
    waiting->path = path;
    waiting->SetEnabled(true);
    return false;
}

}  // namespace

void PackPicture::Update() {
    if (!Packs::Available(pack)) {
        // The countdown starts at 0, so the first failure is retried at once and later ones at
        // least 2 seconds apart.
        retryIn -= Time::unscaledDeltaTime();
        if (Packs::State(pack).failed && retryIn <= 0) {
            retryIn = screens::packRetrySeconds;
            Packs::Request(pack);
        }
        return;
    }
    Put(gameObject(), path);
    SetEnabled(false);
}

namespace screens {

void ShowThemePicture(Image* image, std::string_view theme, const std::string& path) {
    if (image && PutOrWait(*image, theme, path)) image->SetSprite(Resources::LoadSprite(path));
}

void ShowThemePicture(RawImage* image, std::string_view theme, const std::string& path) {
    if (image && PutOrWait(*image, theme, path)) image->texture = Resources::LoadTexture(path);
}

}  // namespace screens
