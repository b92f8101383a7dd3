#pragma once
// A small character for the actor render tests: "Actor" with the skeleton "GameObject/Bip001"
// (bones Spine and HeadBone), skinned body, head and hair renderers, and one mesh renderer
// "Prop"; each item has its own high, UI and CJ material of the "Role" shader. The actor is
// made inactive, given its render list, then activated, as a template instance would be.
#include <string>
#include <vector>

#include "render/materials/MaterialMgr.h"
#include "actors/ActorServices.h"
#include "actors/render/ActorRender.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "support/LogCapture.h"

namespace ActorRenderTests {

inline int Id(const char* name) { return Zemble::Shader::PropertyToID(name); }

class ActorRenderWorld {
public:
    static constexpr int kItems = 4;

    ActorRenderWorld() {
        MaterialMgr::Instance().OnGameStop();
        ActorServices::Reset();
        shader = Zemble::Shader::Create("Role");
        for (const char* p : {"_SrcBlend", "_DstBlend", "_MainColor", "_EnableGray", "_EnableHSV", "_DissolveAmount",
                              "_ClipRectTopRight", "_EnableOutline"})
            shader->DeclareProperty(Id(p), "Float");
        mesh = Zemble::Object::Create<Zemble::Mesh>();
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh->SetTriangles({0, 1, 2});
        mesh->RecalculateBounds();
        actorObject = MakeActor("Actor", {"Bip001", "Spine", "HeadBone"});
        actor = actorObject->GetComponent<ActorRender>();
    }
    ~ActorRenderWorld() {
        MaterialMgr::Instance().OnGameStop();
        ActorServices::Reset();
    }

    Zemble::Material* MakeMaterial(const std::string& name) {
        auto* m = Zemble::Material::Create(shader);
        m->SetName(name);
        m->SetFloat(Id("_SrcBlend"), 1.0f);
        m->SetFloat(Id("_DstBlend"), 0.0f);
        m->SetColor(Id("_MainColor"), Zemble::Color(0.5f, 0.5f, 0.5f, 1.0f));
        return m;
    }

    // An actor whose skinned renderers use the named bones below "GameObject"; `withList`
    // false leaves the render list empty.
    Zemble::GameObject* MakeActor(const std::string& name, const std::vector<std::string>& boneNames, bool withList = true) {
        auto* go = Zemble::GameObject::Create(name);
        go->SetActive(false);
        auto* skeleton = Zemble::GameObject::Create("GameObject");
        skeleton->transform()->SetParent(go->transform());
        std::vector<Zemble::Ref<Zemble::Transform>> boneList;
        Zemble::Transform* parent = skeleton->transform();
        for (const std::string& bone : boneNames) {
            auto* b = Zemble::GameObject::Create(bone);
            b->transform()->SetParent(parent);
            parent = b->transform();
            boneList.emplace_back(b->transform());
        }
        auto* render = go->AddComponent<ActorRender>();
        ActorRender::RenderList list;
        for (const char* part : {"Body", "Head", "Hair"}) {
            auto* child = Zemble::GameObject::Create(name + part);
            child->transform()->SetParent(go->transform());
            auto* skinned = child->AddComponent<Zemble::SkinnedMeshRenderer>();
            skinned->sharedMesh = mesh;
            skinned->bones = boneList;
            ActorRender::RenderItem item;
            item.renderer = skinned;
            item.highMaterial = MakeMaterial(name + part + "High");
            item.uiMaterial = MakeMaterial(name + part + "UI");
            item.cjMaterial = MakeMaterial(name + part + "CJ");
            skinned->SetSharedMaterial(item.highMaterial.get());
            list.push_back(item);
        }
        auto* prop = Zemble::GameObject::Create(name + "Prop");
        prop->transform()->SetParent(go->transform());
        prop->AddComponent<Zemble::MeshFilter>()->sharedMesh = mesh;
        auto* meshRenderer = prop->AddComponent<Zemble::MeshRenderer>();
        ActorRender::RenderItem item;
        item.renderer = meshRenderer;
        item.highMaterial = MakeMaterial(name + "PropHigh");
        meshRenderer->SetSharedMaterial(item.highMaterial.get());
        list.push_back(item);
        if (withList) render->SetRenderList(list);
        go->SetActive(true);
        return go;
    }

    Zemble::Renderer* RendererAt(size_t i) const { return actor->GetRenderList()[i].renderer.get(); }
    // The item's own copy (made on first request, as the actor's writes do).
    Zemble::Material* MaterialAt(size_t i) const { return MaterialMgr::Instance().GetClonedMaterial(RendererAt(i)); }

    Zemble::FrameStepper frames;
    testsupport::LogCapture log;
    Zemble::Shader* shader = nullptr;
    Zemble::Mesh* mesh = nullptr;
    Zemble::GameObject* actorObject = nullptr;
    ActorRender* actor = nullptr;
};

} // namespace ActorRenderTests
