// The UI model binding from Lua, against the real component on a real UI tree with a
// rectangular mask.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BindingsFixture.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "scene/UI3DModel.h"
#include "ui/OverrideOrderGroupMgr.h"

namespace BindingsTest {
namespace {

using ::testing::HasSubstr;
using List = std::vector<std::string>;
using Zemble::GameObject;
using Zemble::Ref;

class CutSceneModelBindings : public BindingsFixture {
protected:
    void TearDown() override {
        BindingsFixture::TearDown();
        OverrideOrderGroupMgr::Instance().OnGameStop();
    }
    template <class T>
    void SetGlobal(const char* name, T* object) {
        ZLua::StackTraits<T*>::Push(L(), object);
        lua_setglobal(L(), name);
    }
    static GameObject* Node(const std::string& name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<Zemble::RectTransform>();
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    static Zemble::MeshRenderer* Piece(const std::string& name, GameObject* parent, int order) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        auto* r = go->AddComponent<Zemble::MeshRenderer>();
        r->sortingOrder = order;
        Zemble::Material* m = Zemble::Material::Create(Zemble::Shader::Create("Takrel/Model"));
        m->SetRenderQueue(2000);
        r->SetSharedMaterial(m);
        return r;
    }
    Zemble::FrameStepper frames;
};

TEST_F(CutSceneModelBindings, LiveTablesMatchTheGoldenLists) {
    struct Golden {
        const char* path;
        List members;  // "F()" function, "V" read-write, "V [r]" read-only, "V [w]" write-only
    };
    const std::vector<Golden> tables = {
        {"UI3DModel", {"GetTarget()", "SetIsGrey()", "SetIsSupportClip()", "OnAddGameobject()", "OnRemoveGameObject()", "SetOverrideOrder()",
                       "SetClipSoftnessMask()"}},
    };
    for (const Golden& g : tables) {
        List expected = g.members;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Members(g.path), expected) << g.path;
    }
    // Globals, made only by the engine.
    for (const char* name : {"UI3DModel"}) EXPECT_EQ(Eval(std::string(name) + ".New"), "nil") << name;
    EXPECT_EQ(Eval("Takrel.UI3DModel"), "nil");
}

class UI3DModelBindings : public CutSceneModelBindings {
protected:
    Ref<GameObject> panel;
    Ref<Zemble::UI::RectMask2D> mask;
    Ref<GameObject> stage;
    Ref<Takrel::UI3DModel> model;

    void SetUp() override {
        CutSceneModelBindings::SetUp();
        Zemble::LayerMask::SetLayerName(24, "UI3D");
        Zemble::LayerMask::SetLayerName(25, "UI3DEffect");
        Zemble::LayerMask::SetLayerName(26, "UI3DTerrain");
        panel = Node("Panel", nullptr);
        panel->AddComponent<Zemble::Canvas>();
        GameObject* view = Node("View", panel.get());
        mask = view->AddComponent<Zemble::UI::RectMask2D>();
        stage = Node("Stage", view);
        stage->SetActive(false);  // the model takes the renderers below it when it wakes
        model = stage->AddComponent<Takrel::UI3DModel>();
        SetGlobal("model", model.get());
        SetGlobal("stage", stage.get());
    }
    bool Registered() const {
        const auto& c = mask->clippables();
        return std::find(c.begin(), c.end(), static_cast<Zemble::UI::IClippable*>(model.get())) != c.end();
    }
};

TEST_F(UI3DModelBindings, SupportClipRunsTheHostSwitch) {
    stage->SetActive(true);
    // On: the nearest mask takes the model.
    ASSERT_EQ(Run("model:SetIsSupportClip(true)"), "");
    EXPECT_TRUE(model->isSupportClip);
    EXPECT_EQ(model->parentMask.get(), mask.get());
    EXPECT_TRUE(Registered());

    // The same value again does nothing, not even a fresh look-up.
    mask->RemoveClippable(model.get());
    model->parentMask = nullptr;
    ASSERT_EQ(Run("model:SetIsSupportClip(true)"), "");
    EXPECT_FALSE(model->parentMask);
    EXPECT_FALSE(Registered());

    // Off keeps an existing registration; on again looks the mask up.
    ASSERT_EQ(Run("model:SetIsSupportClip(false) model:SetIsSupportClip(true)"), "");
    EXPECT_EQ(model->parentMask.get(), mask.get());
    ASSERT_EQ(Run("model:SetIsSupportClip(false)"), "");
    EXPECT_FALSE(model->isSupportClip);
    EXPECT_TRUE(Registered());

    // Booleans are strict.
    EXPECT_THAT(Eval("model:SetIsSupportClip(nil)"), HasSubstr("error:"));
    EXPECT_THAT(Eval("model:SetIsSupportClip(1)"), HasSubstr("error:"));
    EXPECT_FALSE(model->isSupportClip);
}

TEST_F(UI3DModelBindings, ObjectsGreyAndOrdersFromLua) {
    stage->SetActive(true);
    EXPECT_EQ(Eval("model:GetTarget() == stage"), "true");
    // No renderer: nothing raised; the fifth argument only holds the place of the count.
    EXPECT_EQ(Eval("model:SetOverrideOrder(100, 60, 160, nil)"), "0");

    Ref<Zemble::MeshRenderer> a(Piece("A", nullptr, 5));
    Ref<Zemble::MeshRenderer> b(Piece("B", nullptr, 7));
    SetGlobal("a", a->gameObject());
    SetGlobal("b", b->gameObject());
    ASSERT_EQ(Run("model:OnAddGameobject(a) model:OnAddGameobject(b) model:OnAddGameobject(nil)"), "");
    EXPECT_TRUE(model->Manages(a.get()));
    EXPECT_TRUE(model->Manages(b.get()));
    // Numbers narrowed to int; the out value is the single result.
    EXPECT_EQ(Eval("model:SetOverrideOrder(100.9, 60, 160, 'ignored')"), "1");
    EXPECT_EQ(a->sortingOrder, 100);
    EXPECT_EQ(b->sortingOrder, 101);

    ASSERT_EQ(Run("model:SetIsGrey(true)"), "");
    EXPECT_TRUE(model->isGrey);
    ASSERT_EQ(Run("model:OnRemoveGameObject(b) model:OnRemoveGameObject(nil)"), "");
    EXPECT_FALSE(model->Manages(b.get()));
    EXPECT_TRUE(model->Manages(a.get()));
    ASSERT_EQ(Run("model:SetClipSoftnessMask(Vector4.New(1, 2, 3, 4))"), "");

    struct Case {
        const char* code;
        const char* error;
    };
    const Case cases[] = {
        {"model:SetOverrideOrder(100, 60, 160)", "no overload for method takes '4' arguments"},
        {"model:SetOverrideOrder(100, nil, 160, nil)", "expected"},
        {"model:SetIsGrey(nil)", "expected"},
        {"model:SetClipSoftnessMask(1)", "expected"},
        {"model:GetTarget(1)", "no overload for method takes '2' arguments"},
        {"UI3DModel.SetIsGrey(stage, true)", "UI3DModel expected"},
    };
    for (const Case& c : cases) EXPECT_THAT(EvalFirstLine(c.code), HasSubstr(c.error)) << c.code;
}

} // namespace
} // namespace BindingsTest
