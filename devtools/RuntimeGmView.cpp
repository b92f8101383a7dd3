#include "devtools/RuntimeGmView.h"

#include <filesystem>
#include <sstream>

#include "boot/GameRoot.h"
#include "boot/SafePath.h"
#include "devtools/RuntimeGUIMgr.h"
#include "devtools/RuntimeViewName.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/gui/GUILayout.h"
#include "platform/engine/base/RegularFile.h"
#include "platform/engine/base/FileReplacement.h"
#include "platform/engine/base/Errors.h"

namespace fs = std::filesystem;
using Zemble::Debug;

namespace {

void Run(const std::string& command) {
    if (GameRoot* root = GameRoot::Instance()) root->ExecuteGm(command);
}

void RemoveAll(std::string& text, const std::string& part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

} // namespace

RuntimeGmView::RuntimeGmView() : RuntimeBaseView(RuntimeViewName::Gm) {}

const std::vector<std::vector<std::pair<std::string, std::string>>>& RuntimeGmView::Presets() {
    static const std::vector<std::vector<std::pair<std::string, std::string>>> presets = {
        {{"Gmlist", "/cmd gmlist 4"},
         {"GmAdditem", "/gm additem:101 1 0"},
         {"GmActiveNextState", "/gm activitynextstate:5"},
         {"GM获得", "/cmd quickitem"}},
        {{"清空货币", "/gm decmoney:9999999999"},
         {"设置VIP", "/gm setvip:12"},
         {"充值", "/gm addmoney:9999999999"},
         {"清空背包", "/gm clearbag:"},
         {"增加攻击力", "/gm changegongji:9999999999"}},
        {{"转职", "/gm zhuanzhi:"}, {"热执行代码", "/cmd InsertLua "}},
        {{"加等级", "/gm setrolelevel:300"},
         {"加科技点", "/gm xingchen:1 1000"},
         {"加科技币", "/gm xingchen:2 1000"},
         {"打印itemid", "/cmd printitemid"},
         {"resetdaycount", "/gm resetdaycount:"},
         {"addday", "/gm addday:"},
         {"服务器热更新", "/gm hotupdate:"}},
        {{"男职业一键获取15阶装备", "/gm additem:9189 1 0"},
         {"女职业一键获取15阶装备", "/gm additem:9189 1 0"},
         {"跳任务", "/gm jumptotrunk:1880"},
         {"添加6件神兽装备", "/gm additem:23626 1 0"}},
    };
    return presets;
}

void RuntimeGmView::SendCommand() {
    if (commandText == "/cmd luadebug") {
        UnpackLuaBundles();
        return;
    }
    Run(commandText);
}

void RuntimeGmView::DrawContent(int) {
    using namespace Zemble;
    GUILayout::BeginHorizontal();
    bool relogin = GUILayout::Button(GUIContent("重新登陆"), {GUILayout::Height(40)});
    GUILayout::Space(10);
    commandText = GUILayout::TextField(commandText, {GUILayout::MinWidth(1), GUILayout::Height(40)});
    bool send = GUILayout::Button(GUIContent("发送命令"), {GUILayout::Width(100), GUILayout::Height(40)});
    GUILayout::EndHorizontal();
    GUILayout::Space(10);
    const std::string* preset = nullptr;
    for (const auto& row : Presets()) {
        GUILayout::BeginHorizontal();
        for (const auto& [label, command] : row)
            if (GUILayout::Button(GUIContent(label))) preset = &command;
        GUILayout::EndHorizontal();
    }
    GUILayout::BeginHorizontal({GUILayout::Height(40)});
    bool reloadTest = GUILayout::Button(GUIContent("LuaReloadTest"), {GUILayout::Height(40)});
    GUILayout::EndHorizontal();
    GUILayout::Space(10);
    GUILayout::BeginHorizontal();
    bool recorder = GUILayout::Button(GUIContent("跑新手资源"));
    GUILayout::EndHorizontal();

    if (relogin) Run("/cmd restart");
    if (send) SendCommand();
    if (preset) commandText = *preset;
    if (reloadTest) commandText = "/cmd LuaReloadTest";
    if (recorder) RuntimeGUIMgr::Instance().ShowResourceRecorderWindow();
}

void RuntimeGmView::UnpackLuaBundles() {
    std::string persistent = Zemble::Application::persistentDataPath();
    std::string cache = Zemble::Format("{0}/BundleCache/LuaAssetBundle", persistent);
    std::string out = Zemble::Format("{0}/Lua", persistent);
    std::string list = Zemble::Format("{0}/lua_md5_list.txt", cache);
    std::istringstream in;
    try {
        in.str(Zemble::RegularFile::ReadText(list, 64u << 20));
    } catch (const Zemble::IOException&) {
        Debug::LogErrorFormat("找不到Md5文件 {0}", list);
        return;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;) parts.push_back(word);
        if (parts.size() != 2) continue;
        const std::string& name = parts[0];
        const std::string& md5 = parts[1];
        if (name.rfind("lua/", 0) != 0) continue;
        std::string file = name + "-" + md5;
        if (!SafePath::IsRelativeInside(file)) {
            Debug::LogErrorFormat("[RuntimeGmView] unsafe bundle name skipped, {0}", line);
            continue;
        }
        std::string bundlePath = Zemble::Format("{0}/{1}", cache, file);
        std::error_code ec;
        if (!fs::exists(bundlePath, ec)) {
            Debug::LogErrorFormat("[RuntimeGmView] bundle missing, {0}", bundlePath);
            continue;
        }
        Zemble::AssetBundle* bundle = Zemble::AssetBundle::LoadFromFile(bundlePath);
        if (!bundle) continue;
        for (const std::string& assetName : bundle->GetAllAssetNames()) {
            std::string relative = assetName;
            RemoveAll(relative, ".bytes");
            RemoveAll(relative, "assets/game/luabundle");
            while (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
            if (!SafePath::IsRelativeInside(relative)) {
                Debug::LogErrorFormat("[RuntimeGmView] unsafe script path skipped, {0}", assetName);
                continue;
            }
            auto* text = bundle->LoadAsset<Zemble::TextAsset>(assetName);
            if (!text) continue;
            fs::path target = fs::path(out) / relative;
            fs::create_directories(target.parent_path(), ec);
            try {
                Zemble::FileReplacement::WriteWhole(target.string(), text->bytes());
            } catch (const Zemble::IOException& e) {
                Debug::LogErrorFormat("[RuntimeGmView] could not write {0}: it {1}", target.string(), e.what());
            }
        }
        bundle->Unload(true);
    }
    Debug::LogFormat("解析完成{0}", out);
}
