/*
 * Draws an image button in every GUI pass and, on a click, shows a confirmation box whose OK
 * button runs Repair. The box is instantiated from the prefab the first time it is opened; later
 * openings and closings only switch it active or inactive, until OnDestroy destroys it. Repair
 * deletes the script manifest first, then either leaves the rest to the scripts or unloads the
 * bundles, empties the cache folder and restarts. Scripts reach the component through one
 * process-wide reference, which Awake sets and SetInstance can replace.
 */
#include "ui/FixButtonComponent.h"

#include <filesystem>
#include <system_error>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/gui/GUILayout.h"
#include "platform/engine/gui/GUIPass.h"
#include "platform/engine/gui/GUIStyle.h"
#include "platform/engine/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/GameUIServices.h"

namespace fs = std::filesystem;

namespace {

Zemble::Ref<FixButtonComponent>& Current() {
    static Zemble::Ref<FixButtonComponent> current;
    return current;
}

// A path that finds no child, or a child without a Text, is skipped silently, so a prefab lacking
// one of the nodes still opens.
void SetChildText(Zemble::GameObject* box, const char* path, const char* text) {
    if (Zemble::Transform* t = box->transform()->Find(path))
        if (auto* label = t->GetComponent<Zemble::UI::Text>()) label->SetText(text);
}

void OnChildClick(Zemble::GameObject* box, const char* path, Zemble::UI::Button::ButtonClickedEvent::Action action) {
    if (Zemble::Transform* t = box->transform()->Find(path))
        if (auto* button = t->GetComponent<Zemble::UI::Button>()) button->onClick.AddListener(action);
}

// Removes every file below `root` (the folders stay). A link is removed itself; what it points
// to is never touched, and linked folders are not entered. Read-only files are made writable.
void DeleteCacheFiles(const fs::path& root) {
    std::error_code ec;
    // is_directory follows links, so the link test is needed to keep a linked root from being
    // walked. A missing root makes is_directory false and ends here without an exception.
    if (fs::is_symlink(root, ec) || !fs::is_directory(root, ec)) return;
    // The paths are gathered first and deleted afterwards, because changing a folder while an
    // iterator walks it gives unspecified results.
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::none); it != fs::recursive_directory_iterator();
         ++it) {
        const fs::directory_entry& entry = *it;
        // A link to a folder also answers true to is_directory; testing for the link first puts it
        // on the list instead of passing over it.
        if (entry.is_symlink() || !entry.is_directory()) files.push_back(entry.path());
    }
    for (const fs::path& file : files) {
        // permissions acts on a link's target, so links skip this step. The calls in this loop
        // throw on failure, which ends the deletion and lands in Repair's catch.
        if (!fs::is_symlink(file))
            fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
        fs::remove(file);
    }
}

} // namespace

FixButtonComponent* FixButtonComponent::Instance() { return Current().get(); }
void FixButtonComponent::SetInstance(FixButtonComponent* instance) { Current() = instance; }

void FixButtonComponent::Awake() {
    Current() = this;
    Zemble::GUIPass::EnsureInstalled();
    // With the default width of 100 this leaves a 20 unit margin: on a 1280 wide screen x is 1160
    // and the right edge 1260. It overwrites any x and y set earlier, so SetOffset has effect only
    // after Awake.
    rect.x = static_cast<float>(Zemble::Screen::width() - 120);
    rect.y = 10;
}

void FixButtonComponent::OnDestroy() {
    // The box was marked to survive scene loads, so it has to be destroyed explicitly along with
    // the button.
    if (messageBox_) Zemble::Object::Destroy(messageBox_.get());
    // SetInstance may have pointed the reference at another component, which must not be cleared
    // from here.
    if (Current().get() == this) Current() = nullptr;
}

void FixButtonComponent::Destory() { Zemble::Object::Destroy(this); }

void FixButtonComponent::OnGUI() {
    // Leaves before BeginArea, so that each BeginArea is matched by the EndArea below.
    if (!visible || !image) return;
    Zemble::GUILayout::BeginArea(rect);
    if (Zemble::GUILayout::Button(Zemble::GUIContent(Zemble::Ref<Zemble::Texture>(image.get())), Zemble::GUIStyle::none(),
                                  {Zemble::GUILayout::Width(rect.width), Zemble::GUILayout::Height(rect.height)}))
        OpenBox();
    Zemble::GUILayout::EndArea();
}

bool FixButtonComponent::IsMessageBoxOpen() const { return messageBox_ && messageBox_->activeSelf(); }

void FixButtonComponent::OnLuaCloseFix() { HideBox(); }

void FixButtonComponent::HideBox() {
    if (messageBox_) messageBox_->SetActive(false);
}

void FixButtonComponent::OpenBox() {
    // Listeners are added only while the box is being built. Adding them at each opening would
    // make one click run Repair several times.
    if (!messageBox_) {
        if (!prefab) return;
        auto* box = static_cast<Zemble::GameObject*>(Zemble::Object::Instantiate(prefab.get()));
        if (!box) return;
        messageBox_ = box;
        Zemble::Object::DontDestroyOnLoad(box);
        SetChildText(box, "Title", "Auto-repair");
        SetChildText(box, "Content", "Proceed and the cache date will be rewritten to download missing data. Confirm to fix?");
        SetChildText(box, "ButtonOK/Text", "Confirm to fix");
        SetChildText(box, "BtnCancel/Text", "Cancel");
        using Action = Zemble::UI::Button::ButtonClickedEvent::Action;
        OnChildClick(box, "ButtonOK", Action::FromMember(this, &FixButtonComponent::Repair));
        OnChildClick(box, "BtnCancel", Action::FromMember(this, &FixButtonComponent::HideBox));
        OnChildClick(box, "close_btn", Action::FromMember(this, &FixButtonComponent::HideBox));
    }
    messageBox_->SetActive(true);
}

void FixButtonComponent::Repair() {
    try {
        const fs::path persistent = Zemble::Application::persistentDataPath();
        const fs::path manifest = GameUIServices::storedName((persistent / kManifest).string());
        std::error_code ec;
        // symlink_status looks at the link itself, so a link whose target is gone still counts as
        // existing and gets removed.
        if (fs::exists(fs::symlink_status(manifest, ec))) fs::remove(manifest);
        const bool root = GameUIServices::gameRootExists();
        // The scripts are asked only when a game root exists. If they answer true, the bundles
        // stay loaded and the files and the restart are left to them.
        if (root && GameUIServices::LuaClearCache()) return;
        // Bundles are released before their files go, since some platforms refuse to delete a file
        // that is still open.
        Zemble::AssetBundle::UnloadAllAssetBundles(true);
        DeleteCacheFiles(persistent / kCacheFolder);
        // Without a game root the cache is still emptied, but nothing is restarted. An exception
        // above skips this line as well.
        if (root) GameUIServices::Restart();
    } catch (const std::exception& e) {
        Zemble::Debug::LogError(Zemble::Format("[FixButton] DoFix Fail! {0}", e.what()));
    }
}

ZEMBLE_REGISTER_COMPONENT(FixButtonComponent, ZEMBLE_FIELD(image), ZEMBLE_FIELD(prefab), ZEMBLE_FIELD(rect))
