/*
 * Checks how a model is shown inside a UI image through a camera that renders to a texture. A
 * display call parents the model under the display and sets up camera and texture; the renderers
 * are taken over only at the next pre-cull, when they move to the display layer and get a new mip
 * map bias. A record component on each taken object keeps what is needed to undo this when the
 * model is replaced, cleared or moved away. Tests therefore call Cull between displaying a model
 * and checking its children.
 */
#include "framework/ui/display/UI3DDisplay.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/ui/display/UI3DDisplayCamera.h"
#include "framework/ui/display/UI3DDisplayRecord.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/render/Culling.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/ui/EventData.h"
#include "support/LogCapture.h"
#include "support/UITestSupport.h"

namespace {

using Takrel::UI3DDisplay;
using Takrel::UI3DDisplayRecord;
using Zemble::GameObject;
using Zemble::Ref;
using Zemble::Vector3;

// Differs from layer 3, which the models start on, so a layer check tells a taken object from a
// restored one.
constexpr int kDisplayLayer = 7;

// All displays of a test share the one camera, so a test that makes several destroys each before
// making the next. The scene is declared before the camera and so is built first.
class UI3DDisplayTest : public ::testing::Test {
protected:
    UI3DDisplay* MakeDisplay(const Zemble::Vector2& size, Zemble::Transform* parent = nullptr) {
        auto* image = ui.Add<Zemble::UI::RawImage>("Display", size, {0, 0}, parent);
        GameObject* go = image->gameObject();
        // Camera and layer must be in place before the display is enabled, so the object stays
        // inactive while they are set.
        go->SetActive(false);
        auto* display = go->AddComponent<UI3DDisplay>();
        display->displayCamera = Ref<Zemble::Camera>(camera);
        display->displayLayer = kDisplayLayer;
        go->SetActive(true);
        return display;
    }
    // A root with two renderer children (one under an inactive object) on layer 3.
    GameObject* MakeModel(const std::string& name) {
        GameObject* root = GameObject::Create(name);
        for (const char* childName : {"Body", "Hidden"}) {
            GameObject* child = GameObject::Create(std::string(name) + childName);
            child->transform()->SetParent(root->transform());
            child->SetLayer(3);
            auto* renderer = child->AddComponent<Zemble::MeshRenderer>();
            // Each child gets its own material and texture, so a bias changed or restored on one
            // cannot show up on the other.
            auto* material = Zemble::Object::Create<Zemble::Material>();
            auto* texture = Zemble::Object::Create<Zemble::Texture2D>(4, 4);
            texture->SetMipMapBias(0.5f);
            material->SetTexture("_MainTex", texture);
            renderer->SetSharedMaterial(material);
            if (std::string(childName) == "Hidden") child->SetActive(false);
        }
        return root;
    }
    static GameObject* Child(GameObject* model, int i) { return model->transform()->GetChild(i)->gameObject(); }
    static float Bias(GameObject* child) {
        return child->GetComponent<Zemble::MeshRenderer>()->sharedMaterial()->GetTexture("_MainTex")->mipMapBias();
    }
    // Raises the camera's pre-cull event directly, so taking over can be tested without rendering
    // a frame.
    void Cull() { Zemble::Culling::RaisePreCull(camera); }

    UITests::UIScene ui{800, 600};
    Zemble::Camera* camera = GameObject::Create("DisplayCamera")->AddComponent<Zemble::Camera>();
};

TEST_F(UI3DDisplayTest, TextureSizesFollowTheImageOnceWithinTheLimits) {
    struct Case { float w, h; int x, y; };
    // A side above 2048 scales the image so that its longer side is 1800: 3000x1000 gives 1000 *
    // 1800 / 3000 = 600, and 2049x100 gives 87.8, cut to 87. 2048 itself is kept. A side below 1
    // gives 512x512, and 100000x10 would give a height of 0.18, raised to 1.
    for (const Case& c : {Case{3000, 1000, 1800, 600}, Case{2048, 2048, 2048, 2048}, Case{2049, 100, 1800, 87},
                          Case{0, 0, 512, 512}, Case{100, 0.5f, 512, 512}, Case{100000, 10, 1800, 1}}) {
        UI3DDisplay* display = MakeDisplay({c.w, c.h});
        display->DisplayPerspectiveSimple(MakeModel("M"), {0, 0, -5}, {0, 0, 0});
        ASSERT_TRUE(display->displayTexture);
        EXPECT_EQ(display->displayTexture->width(), c.x) << c.w << "x" << c.h;
        EXPECT_EQ(display->displayTexture->height(), c.y) << c.w << "x" << c.h;
        EXPECT_EQ(display->displayTexture->depth(), 32);
        EXPECT_EQ(camera->targetTexture.get(), display->displayTexture.get());
        EXPECT_EQ(camera->cullingMask, 1 << kDisplayLayer);
        // Computed once: a later size change and a new texture after disabling keep it.
        display->displayImage->rectTransform()->SetSizeDelta({10, 10});
        // Disabling drops the texture and enabling makes a new one. The image is 10x10 by now, so
        // an unchanged width shows that the first computed size was remembered.
        display->SetEnabled(false);
        EXPECT_FALSE(display->displayTexture);
        display->SetEnabled(true);
        EXPECT_EQ(display->displayTexture->width(), c.x);
        Zemble::Object::DestroyImmediate(display->gameObject());
    }
}

TEST_F(UI3DDisplayTest, ASecondModelRestoresTheFirstsLayersAndBiases) {
    UI3DDisplay* display = MakeDisplay({200, 200});
    GameObject* a = MakeModel("A");
    display->DisplayPerspectiveSimple(a, {0, 0, -5}, {0, 0, 0});
    EXPECT_EQ(a->transform()->parent(), display->transform());
    Cull();
    EXPECT_EQ(Child(a, 0)->layer(), kDisplayLayer);
    EXPECT_FLOAT_EQ(Bias(Child(a, 0)), UI3DDisplayRecord::kTakenMipMapBias);
    // The takeover passes over inactive objects, so this child still has its own layer and no
    // record.
    EXPECT_EQ(Child(a, 1)->layer(), 3) << "an inactive child is skipped";

    // Activated after display: taken over on the next cull.
    Child(a, 1)->SetActive(true);
    Cull();
    EXPECT_EQ(Child(a, 1)->layer(), kDisplayLayer);

    GameObject* b = MakeModel("B");
    // The first model is given back within this call, with no cull or frame step before the
    // checks. That covers both children, including the one taken over later.
    display->DisplayPerspectiveSimple(b, {0, 0, -5}, {0, 0, 0});
    for (int i : {0, 1}) {
        EXPECT_EQ(Child(a, i)->layer(), 3);
        EXPECT_FLOAT_EQ(Bias(Child(a, i)), 0.5f);
        EXPECT_EQ(Child(a, i)->GetComponent<UI3DDisplayRecord>(), nullptr);
    }
    Cull();
    EXPECT_EQ(Child(b, 0)->layer(), kDisplayLayer);
    // The record is a runtime helper, so it is flagged to stay out of saved data.
    EXPECT_TRUE(Child(b, 0)->GetComponent<UI3DDisplayRecord>()->hideFlags() & Zemble::HideFlags::DontSave);

    display->ClearDisplay();
    EXPECT_EQ(Child(b, 0)->layer(), 3);
    EXPECT_EQ(display->displayObject.get(), nullptr);
}

// The camera remembers the last walk's order; a model that changed between culls (a node
// replaced at the same place, siblings reordered, a branch switched off and on) is still
// taken over node by node, and its cache holds the visited transforms only.
TEST_F(UI3DDisplayTest, AModelChangedBetweenCullsIsTakenOverAgain) {
    UI3DDisplay* display = MakeDisplay({200, 200});
    GameObject* model = MakeModel("M");
    Child(model, 1)->SetActive(true);
    display->DisplayPerspectiveSimple(model, {0, 0, -5}, {0, 0, 0});
    auto* ctrl = camera->GetComponent<Takrel::UI3DDisplayCamera>();
    ASSERT_NE(ctrl, nullptr);
    Cull();
    // The second cull runs with the order remembered from the first, on an unchanged model.
    Cull();
    // The three entries are the root and its two children; the root has no renderer but is visited
    // all the same.
    ASSERT_EQ(ctrl->cache().size(), 3u);

    // Replace the first child by a new renderer object in the same place.
    Zemble::Object::DestroyImmediate(Child(model, 0));
    GameObject* fresh = GameObject::Create("Fresh");
    fresh->transform()->SetParent(model->transform());
    // SetParent appends at the end, so the index is set to put the new object exactly where the
    // old one was. The number of children is the same as before, which means only the identity of
    // the node shows the change.
    fresh->transform()->SetSiblingIndex(0);
    fresh->SetLayer(3);
    fresh->AddComponent<Zemble::MeshRenderer>();
    Cull();
    EXPECT_EQ(fresh->layer(), kDisplayLayer);
    EXPECT_NE(fresh->GetComponent<UI3DDisplayRecord>(), nullptr);
    // Still three, so the entry of the destroyed child has gone and the new one has taken its
    // place.
    EXPECT_EQ(ctrl->cache().size(), 3u);
    EXPECT_EQ(ctrl->cache().count(fresh->transform()->GetInstanceID()), 1u);

    // Reordered, then a child switched off (dropped from the cache) and on again.
    GameObject* other = Child(model, 1);
    // The same nodes in another order must neither add nor lose entries.
    other->transform()->SetAsFirstSibling();
    Cull();
    EXPECT_EQ(ctrl->cache().size(), 3u);
    other->SetActive(false);
    Cull();
    EXPECT_EQ(ctrl->cache().count(other->transform()->GetInstanceID()), 0u);
    // Put back on layer 3 by hand while inactive, so finding it on the display layer later proves
    // that it was taken over again.
    other->SetLayer(3);
    other->SetActive(true);
    Cull();
    Cull();
    EXPECT_EQ(other->layer(), kDisplayLayer);
    EXPECT_EQ(fresh->layer(), kDisplayLayer);
    EXPECT_EQ(ctrl->cache().size(), 3u);

    // A record destroyed from outside is made again on the next cull.
    Zemble::Object::DestroyImmediate(fresh->GetComponent<UI3DDisplayRecord>());
    // The layer is reset as well; otherwise the object would already be on the display layer and
    // the last check would prove nothing.
    fresh->SetLayer(3);
    Cull();
    EXPECT_NE(fresh->GetComponent<UI3DDisplayRecord>(), nullptr);
    EXPECT_EQ(fresh->layer(), kDisplayLayer);
}

TEST_F(UI3DDisplayTest, ReparentingAwayRestoresUnlessTheCameraIsAnAncestor) {
    UI3DDisplay* display = MakeDisplay({200, 200});
    GameObject* model = MakeModel("M");
    display->DisplayPerspectiveSimple(model, {0, 0, -5}, {0, 0, 0});
    Cull();
    ASSERT_NE(Child(model, 0)->GetComponent<UI3DDisplayRecord>(), nullptr);

    // Moving the model under the display camera counts as still being shown. The frame step gives
    // any delayed clean-up time to run, and the record must survive it.
    model->transform()->SetParent(camera->transform());
    EXPECT_EQ(Child(model, 0)->layer(), kDisplayLayer);
    ui.frames.Step();
    EXPECT_NE(Child(model, 0)->GetComponent<UI3DDisplayRecord>(), nullptr);

    GameObject* pool = GameObject::Create("Pool");
    // Leaving both display and camera restores layer and bias at once, while the record itself is
    // only checked for removal after the next frame.
    model->transform()->SetParent(pool->transform());
    EXPECT_EQ(Child(model, 0)->layer(), 3);
    EXPECT_FLOAT_EQ(Bias(Child(model, 0)), 0.5f);
    ui.frames.Step();
    EXPECT_EQ(Child(model, 0)->GetComponent<UI3DDisplayRecord>(), nullptr);
}

TEST_F(UI3DDisplayTest, DraggingTurnsByDeltaTimesSpeedTimesFrameTime) {
    UI3DDisplay* display = MakeDisplay({200, 200});
    GameObject* model = MakeModel("M");
    Zemble::EventSystems::PointerEventData drag(nullptr);
    // Only the horizontal part is set, and it turns the model about the vertical axis.
    drag.delta = {20, 0};
    display->OnDrag(drag);  // no model yet: nothing
    EXPECT_FLOAT_EQ(display->dragRotation, 0.0f);
    display->DisplayPerspectiveSimple(model, {0, 0, -5}, {0, 0, 0});
    display->SetDragSpeed(3);
    EXPECT_FLOAT_EQ(display->dragSpeed, 3.0f);
    // Fixes the frame time that the next drag is multiplied by.
    ui.frames.Step(1, 0.02);
    display->OnDrag(drag);
    // The turn goes against the drag: -(20 * 3 * 0.02) = -1.2 degrees.
    EXPECT_NEAR(display->dragRotation, -1.2f, 1e-5f);
    Zemble::Quaternion want = Zemble::Quaternion::AngleAxis(-1.2f, Vector3(0, 1, 0));
    EXPECT_NEAR(Zemble::Quaternion::Angle(model->transform()->rotation(), want), 0.0f, 1e-2f);
    display->SetDragSpeed(0);
    // With speed 0 the drag adds nothing, so the angle collected so far stays.
    display->OnDrag(drag);
    EXPECT_NEAR(display->dragRotation, -1.2f, 1e-5f);
    display->ResetRotation();
    EXPECT_NEAR(Zemble::Quaternion::Angle(model->transform()->rotation(), Zemble::Quaternion::identity), 0.0f, 1e-2f);
}

TEST_F(UI3DDisplayTest, AutoFixedKeepsOrScalesTheOrthographicSizeByTheParentScale) {
    for (float parentScale : {1.0f, 0.1f}) {
        GameObject* holder = GameObject::Create("Holder");
        auto* holderRect = holder->AddComponent<Zemble::RectTransform>();
        // Passing false keeps the local values instead of the world placement, so the scale set
        // next is the holder's only change of size.
        holderRect->SetParent(ui.root, false);
        holderRect->SetLocalScale(Vector3(parentScale, parentScale, parentScale));
        UI3DDisplay* display = MakeDisplay({200, 200}, holderRect);
        GameObject* fit = GameObject::Create("Fit");
        fit->transform()->SetParent(display->transform(), false);
        display->fitScaleRoot = Ref<Zemble::Transform>(fit->transform());
        display->autoFixed = true;
        display->DisplayOrthographic(MakeModel("M"), {0, 0, -5}, {0, 0, 0}, 200.0f, 0.3f, 100.0f);
        float fitScale = fit->transform()->localScale().x;
        // The fit root cancels its parent's scale: under 0.1 it gets 10, so its content keeps its
        // size on screen.
        EXPECT_NEAR(fitScale, 1.0f / parentScale, 1e-3f);
        // From standScale upwards the requested size of 200 is kept. Below it the size is
        // multiplied by the fit scale and by a power of the ratio to standScale.
        if (parentScale >= display->standScale) {
            EXPECT_FLOAT_EQ(camera->orthographicSize, 200.0f);
        } else {
            float want = 200.0f * fitScale * std::pow(parentScale / display->standScale, display->scalePow);
            EXPECT_NEAR(camera->orthographicSize, want, 1e-2f);
        }
        // The display sits under the holder and goes with it, leaving the camera free for the next
        // scale.
        Zemble::Object::DestroyImmediate(holder);
    }
}

TEST_F(UI3DDisplayTest, LayersOutsideTheMaskAndAZeroScaledParentAreTakenInRange) {
    testsupport::LogCapture log;
    struct Case {
        int layer;
        int used;
    };
    // Layers are clamped to 0..31, so 40 becomes 31 and -1 becomes 0. The value 31 is the upper
    // edge and must pass without a message.
    for (Case c : {Case{40, 31}, Case{-1, 0}, Case{31, 31}}) {
        UI3DDisplay* display = MakeDisplay({200, 200});
        display->displayLayer = c.layer;
        GameObject* model = MakeModel("M");
        display->DisplayPerspectiveSimple(model, {0, 0, -5}, {0, 0, 0});
        EXPECT_EQ(camera->cullingMask, 1 << c.used) << c.layer;
        Cull();
        EXPECT_EQ(Child(model, 0)->layer(), c.used) << c.layer;
        display->ClearDisplay();
        Zemble::Object::DestroyImmediate(display->gameObject());
    }
    // One message per display is expected, although the layer is used both for the camera's mask
    // and for the objects taken at the cull.
    EXPECT_EQ(log.Count("UI3DDisplay: display layer 40 is outside 0..31; layer 31 is used"), 1);
    EXPECT_EQ(log.Count("UI3DDisplay: display layer -1 is outside 0..31; layer 0 is used"), 1);
    EXPECT_EQ(log.Count("UI3DDisplay: display layer 31"), 0);

    GameObject* holder = GameObject::Create("Holder");
    auto* holderRect = holder->AddComponent<Zemble::RectTransform>();
    holderRect->SetParent(ui.root, false);
    // A zero on one axis has no inverse. The x scale then falls back to 1, while y is still
    // inverted as usual, 1 / 2 = 0.5.
    holderRect->SetLocalScale(Vector3(0, 2, 1));
    UI3DDisplay* display = MakeDisplay({200, 200}, holderRect);
    GameObject* fit = GameObject::Create("Fit");
    fit->transform()->SetParent(display->transform(), false);
    display->fitScaleRoot = Ref<Zemble::Transform>(fit->transform());
    display->DisplayOrthographic(MakeModel("Z"), {0, 0, -5}, {0, 0, 0}, 200.0f, 0.3f, 100.0f);
    const Vector3 scale = fit->transform()->localScale();
    EXPECT_EQ(scale.x, 1.0f);
    EXPECT_FLOAT_EQ(scale.y, 0.5f);
    // Dividing by the zero scale would give infinity, which could spread from the fit scale into
    // the camera's size.
    EXPECT_TRUE(std::isfinite(camera->orthographicSize));
    EXPECT_EQ(log.Count("UI3DDisplay: the fit root's parents have a zero scale"), 1);
}

TEST_F(UI3DDisplayTest, ADisplayCallWithoutImageOrCameraFails) {
    UI3DDisplay* display = MakeDisplay({200, 200});
    display->displayCamera = Ref<Zemble::Camera>();
    EXPECT_ANY_THROW(display->DisplayPerspectiveSimple(MakeModel("M"), {0, 0, 0}, {0, 0, 0}));
    // The camera is put back so that the null second argument is the only reason left for the next
    // call to throw.
    display->displayCamera = Ref<Zemble::Camera>(camera);
    EXPECT_ANY_THROW(display->Display(MakeModel("N"), nullptr));
}

} // namespace
