// What keeps the loop drawing: a shown burst of particles while it plays, in the world or on a
// canvas; not one under a hidden parent, nor one whose object was destroyed.
#include <gtest/gtest.h>

#include "WidgetFixture.h"

namespace {

TEST(AnimationsRunning, ShownPlayingParticlesOnlyAndUntilTheyEnd) {
    WidgetFixture f;
    GameObject& panel = WidgetFixture::Widget(*f.canvas, "Panel", {0, 0}, {400, 400});
    auto& onCanvas = panel.CreateChild("Burst").AddComponent<ParticleEffect>();
    auto& inWorld = f.t.world().CreateObject("Sparks").AddComponent<ParticleEffect>();
    onCanvas.lifetime = inWorld.lifetime = 0.5f;
    EXPECT_FALSE(f.Animating());

    onCanvas.Play();
    EXPECT_TRUE(f.Animating());
    panel.SetActive(false);
    EXPECT_FALSE(f.Animating()) << "hidden with its panel";
    panel.SetActive(true);
    EXPECT_TRUE(f.Animating());
    f.t.Step(60);
    EXPECT_FALSE(f.Animating()) << "the burst has ended";

    inWorld.Play();
    EXPECT_TRUE(f.Animating());
    Object::Destroy(&inWorld.gameObject());
    f.t.Step();
    EXPECT_FALSE(f.Animating()) << "its object went at the end of the frame";
}

}  // namespace
