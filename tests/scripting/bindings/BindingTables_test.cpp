// What the bindings put into a Lua state (golden member lists compared with the live tables)
// and the error texts they raise.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "BindingsFixture.h"
#include "net/NetClient.h"
#include "render/modules/SRPScheduler.h"

namespace BindingsTest {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using List = std::vector<std::string>;

// Pins down what scripts can reach in the bound Lua state: which members a table holds, how a
// failed call words its error, and which arguments count as booleans. The expected lists are plain
// data that one test walks, asking the fixture's Members() for the live content of each path and
// comparing the two as sorted text. The other tests run short Lua expressions and compare the
// resulting text, with failures arriving as text too. The tests share a fixture that sets up the
// render scheduler, fills the Lua state and then publishes a network client as the global
// "client", in that order, and takes them down again afterwards.
struct Golden {
    // Dotted path walked from the globals table, so "Takrel.ListView" reads Takrel first and then
    // ListView inside it. If some step is not a table, Members() returns the single entry
    // "<missing Takrel.ListView>", which matches no list and so shows up as a failed comparison
    // instead of a crash.
    const char* path;
    // The suffix is part of the compared text. A "()" entry comes from a function stored in the
    // table itself, the others from its getter and setter tables: a name found in both is written
    // bare, one with a getter alone gets " [r]". A variable with a setter alone would come back as
    // " [w]", a form no list here uses, so losing a getter fails the comparison. Entries that are
    // neither functions nor variables are not reported by Members().
    List members;  // "F()" function, "V" read-write variable, "V [r]" read-only
};

// Misspellings are the scripts' API (FinshAudio, StopShcCoroutine, DestoryAllBuffer...).
const std::vector<Golden>& GoldenTables() {
    // Shared by AudioSingleController and AudioSequenceController, which must expose the same
    // members; an edit here changes the expectation for both. AudioDummyController has its own
    // list because it lacks New() and ToString(). Declared before the tables below, since their
    // initialiser copies it.
    static const List controller = {"FinshAudio()", "IsPlaying [r]", "LeftTime [r]", "New()", "Play()", "SetPosition()",
                                    "SetTransform()", "Stop()", "ToString()", "Update()", "WaitFinish()"};
    // Entries may stand in any order, as the test sorts a copy before comparing; UtilGrent, for
    // one, is not alphabetical. Duplicates do matter: a name written twice makes the list longer
    // than the live one and fails. Case matters as well, so TweenSpeed and tweenSpeed in
    // UIVariableBindSlider are two separate variables. A table whose path is not listed here is
    // not compared at all, so a new binding class needs a row of its own to be covered.
    static const std::vector<Golden> tables = {
        {"Scheduler", {"AddFrameListener()", "Clear()", "Delay()", "PostTask()", "RemoveFrameListener()", "RunCoroutine()", "StopShcCoroutine()"}},
        {"SignalHandle", {"Dispose()"}},
        {"AudioItem", {"Delay [r]", "IsValid()", "New()", "Play()", "Reset()"}},
        {"AudioSourcePool", {"New()"}},
        {"AudioDummyController", {"FinshAudio()", "IsPlaying [r]", "LeftTime [r]", "Play()", "SetPosition()", "SetTransform()", "Stop()",
                                  "Update()", "WaitFinish()"}},
        {"AudioSingleController", controller},
        {"AudioSequenceController", controller},
        {"AssetID", {"AssetName", "BundleName", "Empty [r]", "Equals()", "GetAssetPath()", "GetHashCode()", "IsEmpty [r]", "New()", "Parse()",
                     "ToString()"}},
        {"AssetBundleFileInfo", {"GetSize()", "New()"}},
        {"TexturePool", {"Clear()", "ClearAllUnused()", "DefaultReleaseAfterFree", "Free()", "Load()", "New()", "SetMaxLoadingCount()"}},
        {"Takrel.Singleton_Takrel_TexturePool", {"Instance [r]", "New()"}},
        {"InstantiateQueue", {"Global", "InstantiateCountPerFrame", "New()"}},
        {"GameRoot", {"AddLuaWarning()", "GetAliasResPath()", "GetDebugTrackback()", "GetEditorTimeStamp()", "GetFPSSampler()", "GetFixQueryUrl()",
                      "Instance [r]", "IsLuaFileExist()", "IsNewEmojiVersion()", "LimitScreenResolution()", "OverrideLuaBundle()", "PruneLuaBundles()",
                      "Restart()", "SetVorpaSceneID()", "SetVorpaUserID()", "UpdateLogEnable()"}},
        {"EventDispatcher", {"DestroyGameObjAttachFunc", "DestroyLoadRawImageFunc", "DisableGameObjAttachFunc", "DisableLoadRawImageFunc",
                             "EnableGameObjAttachFunc", "EnableLoadRawImageFunc", "Instance", "OnGameObjAttachDestroyed()", "OnGameObjAttachDisable()",
                             "OnGameObjAttachEnable()", "OnLoadRawImageDestroy()", "OnLoadRawImageDisable()", "OnLoadRawImageEnable()",
                             "OnProjectileSingleEffect()", "OnUIMouseClickEffect()", "ProjectileSingleEffectFunc", "UIMouseClickEffectFunc"}},
        {"LuaUInt64", {"And()", "BytesToUInt64()", "DAnd()", "FromDouble()", "FromString()", "LShift()", "LongLongToLuaNumber()", "Make()", "New()",
                       "Or()", "RShift()", "ToDouble()", "ToString()", "UInt64ToBytes()", "Xor()"}},
        {"EditorResourceMgr", {"CacheOrginalInstanceMapping()", "GetAssetPath()", "IsCanLoadAssetInGameObj()", "IsExistsAsset()", "LoadGameObject()",
                               "LoadLevelAsync()", "LoadLevelSync()", "LoadObject()", "OutputAssetPathMap()", "SweepOriginalInstanceIdMap()"}},
        {"LuaConsole", {"SendLuaCmdToCSharp()", "szContent"}},
        {"LuaDynamicAtlas", {"DestroyDynamicAtlasManager()", "InitDynamicAtlasManager()", "SetDynamicAtlasPackedTexture()"}},
        {"LuaTracertTool", {"StartTrace()", "StopTrace()"}},
        {"UtilGrent", {"AudioPlayerIsPlaying()", "CacheData()", "CopyToClipboard()", "DelCacheData()", "DeleteFile()", "Download()",
                       "ForceReSetCamera()", "GetCacheData()", "GetDirectoryName()", "GetFileInfoLength()", "GetGameObjectFullPath()", "GetMultiAudioIndex()",
                       "IsFileInfoLimit()", "OpenWebView()", "RequestGet()", "CutPhoto()", "CreateSpriteTightForFallItem()", "OpenNativeCamera()",
                       "OpenNativePhoto()", "OpenSettings()", "SetRendererLayer()", "RequestPost()", "RequestTranslate()", "ResetAudioSet()",
                       "SaveScreenshot()", "Screenshot()", "SetFilterLogType()", "SetLayer()", "SetMultiAudioIndex()", "SetTimeOut()",
                       "StopAudioPlayer()", "Upload()", "WatchFunRunTime()"}},
        {"DownloadBufferMgr", {"CreateBuffer()", "DestoryAllBuffer()", "DestoryBuffer()", "IsDebug", "MinWriteSize", "OnGameStop()", "Update()",
                               "WriteCD"}},
        {"DownloadHandlerBundle", {"New()", "OnDestroy()", "SetPriority()"}},
        {"RuntimeAssetHelper", {"DeleteDirectory()", "InsureDirectory()", "IntToString()", "TryWriteWebRequestData()",
                                "TryWriteWebRequestDataByStream()", "WriteWebRequestData()"}},
        {"WriteHandle", {"New()", "Stop()"}},
        {"ZipUtils", {"UnZip()", "ZipDirectory()", "ZipFile()"}},
        {"EncryptMgr", {"DecryptAgentAssets()", "DecryptAssetBundle()", "GetEncryptPath()", "IS_OPEN_AB_SECRYPT", "InitEncryptKey()",
                        "IsEncryptAsset()", "New()", "ReadEncryptFile()", "SetIsEncryptPath()"}},
        {"MD5", {"GetMD5FromFile()", "GetMD5FromString()"}},
        {"MD52", {"GetMD5()"}},
        {"NetClient", {"Clear()", "ClearEncryptKey()", "Connect()", "ConnectDelegate()", "DecryptMsg()", "Disconnect()", "DisconnectDelegate()",
                       "DisconnectEvent", "EncryptMsg()", "ListenDisconnect()", "ListenMessage()", "New()", "OnReadCountWarningEvent",
                       "OnWriteCountWarningEvent", "PrintReadQueueDebugLog()", "PrintWriteQueueDebugLog()", "ReadMessageCount [r]",
                       "ReceiveDelegate()", "ReceiveEvent", "ReceiveTimeout", "SendMsg()", "SendTimeout", "SetIsNeedEncryptMsg()",
                       "SetKeepAlive()", "SetReadLength()", "StartReceive()", "TrySendEncryptKeyToServer()", "TrySendEncryptMsg()",
                       "UnlistenDisconnect()", "UnlistenMessage()", "WriteMessageCount [r]", "maxReadMsgCountPerFrame",
                       "minReadMsgCountPerFrame", "sendMsgCountPerFrame"}},
        {"ServerGeoIndicator", {"OnServerGeoMsg()"}},
        {"DropdownEx", {"AddListChangeListener()", "ListShowStatus", "OnShowStatusChange", "RemoveListChangeListener()", "ShowGameObject()",
                        "activeGameObject", "inactiveGameObject"}},
        {"UIGradient", {"Color1", "Color2", "ColorMode", "GradientDirection", "GradientMode", "ModifyMesh()", "UseGraphicAlpha"}},
        {"UIImageMirror", {"CalculateLayoutInputHorizontal()", "CalculateLayoutInputVertical()", "MirrorMode", "ModifyMesh()",
                           "flexibleHeight [r]", "flexibleWidth [r]", "layoutPriority [r]", "minHeight [r]", "minWidth [r]",
                           "preferredHeight [r]", "preferredWidth [r]"}},
        {"UIGrayscale", {"GrayScale"}},
        {"Takrel.CircleImage", {"SegmentCount"}},
        {"CircleRawImage", {"SegmentCount"}},
        {"SortingOrderOverrider", {"SortingOrder"}},
        {"RegExMgr", {"IsChinese()", "IsChineseEnglishNumber()", "ReplaceChinese()", "ReplaceChineseEnglishNumber()"}},
        {"StringUtil", {"GetCharacterCount()", "LastIndexOf()", "Substring()"}},
        {"UIFollowTarget", {"CalculateScreenPosition()", "Canvas", "ID", "OffsetPos", "RectTransform [r]", "Target"}},
        {"UIFollowDistance", {"MaxDistance", "MinDistance", "TargetTransform", "UpdateDistance()"}},
        {"UIAttachName", {"parent", "target"}},
        {"Takrel.Singleton_OverrideOrderGroupMgr", {"Instance [r]", "New()"}},
        {"OverrideOrderGroupMgr", {"AddToGroup()", "GroupCanvasOrderInterval [r]", "New()", "OnGameStartup()", "OnGameStop()",
                                   "RemoveFromGroup()", "SetGroupCanvasDirty()", "SetGroupCanvasOrderInterval()", "Update()"}},
        {"UIOverrideOrder", {"GetTarget()", "ResetRootCanvas()", "SetClipSoftnessMask()", "SetOverrideOrder()"}},
        {"SafeAreaAdpater", {"AdjustLayout()", "Bind()", "SetSafeAreaChangeCallBack()"}},
        {"GameLayers", {"AreaAtmosphere [r]", "BigBuilding [r]", "CastShadow [r]", "Clickable [r]", "Default [r]", "ImportantCulling2 [r]",
                        "Invisible [r]", "MainRole [r]", "ReceiveShadow [r]", "Role [r]", "SmallBuilding [r]", "UI3D [r]", "UI3DEffect [r]",
                        "UI3DTerrain [r]", "UIEffect1 [r]", "UIEffect2 [r]", "UIEffect3 [r]", "UIScene [r]", "Walkable [r]", "Water [r]"}},
        {"UIEffect", {"GetTarget()", "GraphicUpdateComplete()", "IsIgnoreTimeScale", "SetClipRect()", "SetIsSupportMask()",
                      "SetOverrideOrder()", "isCloseBloom", "isIgnoreCulling", "isOffZTest", "orderOffset", "useScreenSpaceClip"}},
        {"Glintfield", {"GetModifiedMaterial()", "ParticleSystem", "RenderMode", "SetMaterialDirty()", "mainTexture [r]"}},
        {"UIGrey", {"GetIsGrey()", "SetIsGrey()"}},
        {"UIBrush", {"Begin()", "Clear()", "Draw()", "End()", "Init()"}},
        {"Takrel.ListView", {"ActiveCells [r]", "ActiveCellsEndIndex [r]", "ActiveCellsStartIndex [r]", "CellCountDel", "CellCountDelegate()",
                             "GetCellDel", "GetCellDelegate()", "GetCellSizeDel", "GetCellSizeDelegate()", "IsJumping [r]", "JumpToIndex()",
                             "OnBeginDrag()", "OnEndDrag()", "RecycleCellDel", "RecycleCellDelegate()", "Reload()"}},
        {"PageView", {"ActiveCellsMiddleIndex [r]"}},
        {"AccordionElement", {"Refresh()"}},
        {"FlowLayoutGroup", {"CalculateLayoutInputHorizontal()", "CalculateLayoutInputVertical()", "LastRowWidth", "SetLayoutHorizontal()",
                             "SetLayoutVertical()", "Spacing [r]", "UpdateLayoutHorizontal()", "UpdateLayoutVertical()", "WorkingRowWidth [r]"}},
        {"RichTextGroup", {"AddNewLine()", "AddObject()", "AddText()", "Clear()", "ClearPool()", "SetPool()"}},
        {"RichTextGroup2", {"AddNewLine()", "AddObject()", "AddText()", "Clear()", "ClearPool()", "SetPool()"}},
        {"UIVariable", {"GetAsset()", "GetBoolean()", "GetFloat()", "GetInteger()", "GetString()", "InitBoolean()", "InitFloat()",
                        "InitInteger()", "InitString()", "InitValue()", "Name [r]", "New()", "OnValueChanged", "OnValueInitialized",
                        "ResetAsset()", "SetAsset()", "SetBoolean()", "SetFloat()", "SetInteger()", "SetString()", "SetValue()", "Type [r]",
                        "ValueObject [r]"}},
        {"UIVariableTable", {"FindVariable()", "variables"}},
        {"Takrel.UIVariableBind", {"BindVariables()", "FindVariable()", "RefreshVariableTable()", "UnbindVariables()", "VariableTable [r]",
                                   "binded"}},
        {"UIVariableBindSlider", {"BindVariables()", "TweenSpeed", "UnbindVariables()", "tweenSpeed", "tweenType"}},
        {"UINameTable", {"Add()", "Find()", "Lookup [r]", "binds"}},
        {"UIEventTable", {"ClearAllEvents()", "ClearEvent()", "ListenEvent()"}},
        {"EventTriggerListener",
         {"AddBeginDragListener()", "AddCancelListener()", "AddDeselectListener()", "AddDragListener()", "AddDropListener()",
          "AddEndDragListener()", "AddMoveListener()", "AddPointerClickListener()", "AddPointerDownListener()", "AddPointerEnterListener()",
          "AddPointerExitListener()", "AddPointerUpListener()", "AddSelectListener()", "AddUpdateSelectedListener()", "AxisEventDelegate()",
          "BaseEventDelegate()", "BeginDragEvent", "CancelEvent", "DeselectEvent", "DragEvent", "DropEvent", "EndDragEvent", "MoveEvent",
          "OnBeginDrag()", "OnCancel()", "OnDeselect()", "OnDrag()", "OnDrop()", "OnEndDrag()", "OnMove()", "OnPointerClick()",
          "OnPointerDown()", "OnPointerEnter()", "OnPointerExit()", "OnPointerUp()", "OnSelect()", "OnUpdateSelected()",
          "PointerClickEvent", "PointerDownEvent", "PointerEnterEvent", "PointerEventDelegate()", "PointerExitEvent", "PointerUpEvent",
          "SelectEvent", "UpdateSelectedEvent"}},
    };
    // The reference stays valid for the rest of the run because the vector is a function-local
    // static, built on the first call.
    return tables;
}

// A client for the connection's rows, cleared at the end (the render scheduler keeps it).
class BindingTables : public BindingsFixture {
protected:
    // Runs before each test of this fixture, so a test starts with its own client and cannot see
    // changes that another one made to it. The order matters: the scheduler is in place before the
    // client is created, and the base SetUp has bound the classes before the client is pushed into
    // Lua.
    void SetUp() override {
        // The connection's scheduler, installed as start-up does.
        Vesk::Rendering::SRP::Modules::NetTaskScheduler::Install(&Vesk::Rendering::SRP::Modules::SRPScheduler::Instance());
        // Paired with Dispose() at the end of TearDown. The scheduler is reached through
        // Instance() and outlives the fixture object, so it has to be brought up and taken down
        // around each test.
        Vesk::Rendering::SRP::Modules::SRPScheduler::Instance().Initialize();
        // Fills the Lua state with the bindings and initialises the delegate factory. The push of
        // the client further down uses L(), so it cannot move above this call.
        BindingsFixture::SetUp();
        client = Vesk::Rendering::SRP::Modules::NetClient::New();
        // The push leaves the client on top of the Lua stack and lua_setglobal pops it again, so
        // the stack is level when the test body starts. The fixture keeps its own shared_ptr, so a
        // Lua collection during a test cannot destroy the object.
        ZLua::StackTraits<std::shared_ptr<Vesk::Rendering::SRP::Modules::NetClient>>::Push(L(), client);
        // The name used by the Lua snippets below, as in "client:Connect('localhost')"; renaming
        // it breaks those rows with an index error on a nil global.
        lua_setglobal(L(), "client");
    }
    // Runs the base TearDown first, then winds down the client and finally the scheduler. It
    // expects the client that SetUp created: the pointer is dereferenced without a null check.
    void TearDown() override {
        BindingsFixture::TearDown();
        // An empty handler on each of the two events gives Clear() something harmless to call
        // should it raise them. The lambdas capture nothing, so they depend neither on the fixture
        // nor on the Lua state, whose TearDown has already run.
        client->ReceiveEvent.Add([](std::vector<std::uint8_t>&, int) {});
        client->DisconnectEvent.Add([] {});
        // Has to come before the reset, after which the pointer is null. The reset alone would not
        // be enough to wind the client down, because it drops just the fixture's own reference
        // while the scheduler may still hold another.
        client->Clear();
        client.reset();
        // Last, so the scheduler is still up while the client is being cleared. The next test's
        // SetUp initialises it again.
        Vesk::Rendering::SRP::Modules::SRPScheduler::Instance().Dispose();
    }
    // Owning reference to the object that Lua sees as "client"; set in SetUp, released in
    // TearDown.
    std::shared_ptr<Vesk::Rendering::SRP::Modules::NetClient> client;
};

// Compares whole lists, so an extra live member fails just like a missing one: adding, removing or
// renaming a bound member, or dropping a setter, means editing the matching row in GoldenTables().
TEST_F(BindingTables, LiveTablesMatchTheGoldenLists) {
    for (const Golden& g : GoldenTables()) {
        // A copy, because the golden data is const and shared.
        List expected = g.members;
        // Members() returns its names sorted by plain string comparison, and the same ordering is
        // applied here. It is by byte value, with capitals before small letters:
        // "WriteMessageCount [r]" comes before "maxReadMsgCountPerFrame".
        std::sort(expected.begin(), expected.end());
        // A non-fatal check, so one run reports every table that differs; the path is added since
        // the two lists alone don't say which table they belong to.
        EXPECT_EQ(Members(g.path), expected) << g.path;
    }
}

// Indexes the tables the way a script does, with metamethods taking part. Members() walks the raw
// entries instead, so a New reachable through __index would not show in the golden comparison but
// would make the result here something other than "nil".
TEST_F(BindingTables, StaticTablesHaveNoInstancesAndClassTablesTheirStandardMembers) {
    // Static tables: no New, no text form of their own; class tables answer __tostring.
    for (const char* name : {"EditorResourceMgr", "LuaConsole", "LuaDynamicAtlas", "LuaTracertTool", "UtilGrent", "DownloadBufferMgr",
                             "RuntimeAssetHelper", "ZipUtils", "MD5", "MD52"})
        EXPECT_EQ(Eval(std::string(name) + ".New"), "nil") << name;
    // Asserts that a LuaUInt64 can be built without arguments and turned into text, leaving the
    // text itself open. An error in either step would give an error text in place of "true".
    EXPECT_EQ(Eval("tostring(LuaUInt64.New()) ~= nil"), "true");
    // The object's own text form: the two constructor arguments in order, joined by a colon and a
    // space.
    EXPECT_EQ(Eval("AssetID.New('a', 'b')"), "a: b");
}

// One failing Lua expression and the message it must raise.
struct ErrorCase {
    // Evaluated as Lua, and also printed to identify the row when it fails.
    const char* code;
    // Compared in full, not as a substring, and written without the "error: " prefix, which the
    // loop adds.
    const char* firstLine;
};

// Covers three wordings. A call whose arguments fit no accepted form names the method, or the
// "ctor method" for New. "No overload" quotes the number of arguments passed, so seven values give
// '7'. An instance variable read through the class table names the variable and a nil value.
TEST_F(BindingTables, ErrorTexts) {
    // The type name in a message is the bound class's full name, which can differ from the Lua
    // path: Scheduler.Delay is reported as Takrel.Scheduler.Delay, and WriteHandle.New as
    // RuntimeAssetHelper.WriteHandle.New. Several methods appear with both too few and too many
    // arguments; DownloadHandlerBundle.New, for example, refuses three as well as six. AssetID.New
    // refuses one argument, though none (inside the TexturePool Load row) and two (in the test
    // above) are accepted.
    const ErrorCase cases[] = {
        {"Scheduler.Delay()", "invalid arguments to method: Takrel.Scheduler.Delay"},
        {"Scheduler.Delay(function() end, 1, 2)", "invalid arguments to method: Takrel.Scheduler.Delay"},
        {"Takrel.Singleton_Takrel_TexturePool.New(1)", "invalid arguments to ctor method: Takrel.Singleton<Takrel.TexturePool>.New"},
        {"TexturePool.New(1)", "invalid arguments to ctor method: Takrel.TexturePool.New"},
        {"TexturePool.Instance:Free(nil, false, 1)", "invalid arguments to method: Takrel.TexturePool.Free"},
        {"TexturePool.Instance:Load(AssetID.New(), nil, false, 1)", "invalid arguments to method: Takrel.TexturePool.Load"},
        {"AssetID.New('a')", "invalid arguments to ctor method: Takrel.AssetID.New"},
        {"AudioItem.New(1)", "invalid arguments to ctor method: Takrel.AudioItem.New"},
        {"AudioSingleController.New(nil, nil, nil)", "invalid arguments to ctor method: Takrel.AudioSingleController.New"},
        {"AudioSequenceController.New()", "invalid arguments to ctor method: Takrel.AudioSequenceController.New"},
        {"AudioSourcePool.New(nil)", "invalid arguments to ctor method: Takrel.AudioSourcePool.New"},
        {"AssetBundleFileInfo.New(1)", "invalid arguments to ctor method: Takrel.AssetBundleFileInfo.New"},
        {"InstantiateQueue.New(1)", "invalid arguments to ctor method: Takrel.InstantiateQueue.New"},
        {"client:Connect('localhost')", "invalid arguments to method: Vesk.Rendering.SRP.Modules.NetClient.Connect"},
        {"client:Connect('localhost', 1, nil, 5)", "invalid arguments to method: Vesk.Rendering.SRP.Modules.NetClient.Connect"},
        {"NetClient.New(1)", "invalid arguments to ctor method: Vesk.Rendering.SRP.Modules.NetClient.New"},
        {"GameRoot.AddLuaWarning()", "invalid arguments to method: GameRoot.AddLuaWarning"},
        {"GameRoot.UpdateLogEnable(nil, true, 1)", "invalid arguments to method: GameRoot.UpdateLogEnable"},
        {"LuaUInt64.New(1)", "invalid arguments to ctor method: LuaUInt64.New"},
        {"LuaUInt64.ToString(5)", "invalid arguments to method: LuaUInt64.ToString"},
        {"LuaTracertTool.StartTrace()", "invalid arguments to method: LuaTracertTool.StartTrace"},
        {"UtilGrent.Screenshot(function() end, 2)", "invalid arguments to method: UtilGrent.Screenshot"},
        {"UtilGrent.WatchFunRunTime()", "invalid arguments to method: UtilGrent.WatchFunRunTime"},
        {"UtilGrent.RequestGet()", "invalid arguments to method: UtilGrent.RequestGet"},
        {"UtilGrent.RequestPost('a')", "invalid arguments to method: UtilGrent.RequestPost"},
        {"UtilGrent.SaveScreenshot(nil)", "invalid arguments to method: UtilGrent.SaveScreenshot"},
        {"DownloadBufferMgr.DestoryAllBuffer(true, 1)", "invalid arguments to method: DownloadBufferMgr.DestoryAllBuffer"},
        {"DownloadBufferMgr.DestoryBuffer()", "invalid arguments to method: DownloadBufferMgr.DestoryBuffer"},
        {"DownloadHandlerBundle.New('a', 1, nil)", "invalid arguments to ctor method: DownloadHandlerBundle.New"},
        {"DownloadHandlerBundle.New('a', 1, nil, 1, 2, 3)", "invalid arguments to ctor method: DownloadHandlerBundle.New"},
        {"RuntimeAssetHelper.TryWriteWebRequestDataByStream('a', nil)",
         "invalid arguments to method: RuntimeAssetHelper.TryWriteWebRequestDataByStream"},
        {"WriteHandle.New(1, 2)", "invalid arguments to ctor method: RuntimeAssetHelper.WriteHandle.New"},
        {"ZipUtils.ZipFile('a')", "invalid arguments to method: ZipUtils.ZipFile"},
        {"ZipUtils.ZipDirectory('a', 'b', '', nil, false, 1)", "invalid arguments to method: ZipUtils.ZipDirectory"},
        {"ZipUtils.UnZip('a')", "invalid arguments to method: ZipUtils.UnZip"},
        {"EncryptMgr.New(1)", "invalid arguments to ctor method: EncryptMgr.New"},
        {"ServerGeoIndicator.OnServerGeoMsg(1, 2, Vector3.zero, 4, 5, 6, 7)", "no overload for method takes '7' arguments"},
        {"MD52.GetMD5('a', 'b')", "no overload for method takes '2' arguments"},
        // Instance variables read without an object.
        {"AssetID.BundleName", "attempt to index BundleName on a nil value"},
        {"InstantiateQueue.InstantiateCountPerFrame", "attempt to index InstantiateCountPerFrame on a nil value"},
        {"NetClient.ReceiveTimeout", "attempt to index ReceiveTimeout on a nil value"},
        {"EventDispatcher.UIMouseClickEffectFunc", "attempt to index UIMouseClickEffectFunc on a nil value"},
        {"AudioItem.Delay", "attempt to index Delay on a nil value"},
    };
    for (const ErrorCase& c : cases) {
        // Just the first line is compared because a traceback follows the message, and its content
        // would change with unrelated code. AssetID.New('a') must therefore give exactly "error:
        // invalid arguments to ctor method: Takrel.AssetID.New". An expression that succeeds lacks
        // the prefix and fails its row.
        EXPECT_EQ(EvalFirstLine(c.code), std::string("error: ") + c.firstLine) << c.code;
    }
    // The texts raised by the bridges themselves carry the traceback.
    EXPECT_THAT(Eval("Scheduler.Delay()"), HasSubstr("stack traceback"));
}

// Shows that nil for a boolean parameter is handled differently from class to class, so a change
// to one shared reading rule would break one half of this test. The log capture has to exist
// before the first call, whose effect is visible in the log.
TEST_F(BindingTables, BooleanPolicies) {
    LogCapture log;
    // Framework classes read nil as false; the start-up and connection classes take a boolean only.
    EXPECT_EQ(Eval("TexturePool.Instance:Free(nil, nil)"), "nil");
    // Proves that the call got past argument checking and into Free(): the first nil arrived as a
    // null texture and the second was read as false. Had the second nil been refused, there would
    // be an error text and no such log line.
    EXPECT_EQ(log.Count("Try to free a null Texture."), 1);
    // The argument count is right here, so the refusal comes from reading the value, with a
    // different wording from the "invalid arguments" rows. A substring match leaves the text
    // around it open.
    EXPECT_THAT(Eval("client:SetIsNeedEncryptMsg(nil)"), HasSubstr("boolean expected, got nil"));
    // Lua itself treats 1 as true in a condition, but the binding checks the type and does not
    // convert.
    EXPECT_THAT(Eval("client:SetIsNeedEncryptMsg(1)"), HasSubstr("boolean expected, got number"));
    // The same strict rule on a function called without an object. With (true, 1) in ErrorTexts,
    // this function fails on the argument count instead.
    EXPECT_THAT(Eval("DownloadBufferMgr.DestoryAllBuffer(nil)"), HasSubstr("boolean expected, got nil"));
    // The counterpart to the refusals above: with a real boolean the same method goes through and
    // returns nothing, which reads as "nil". It shows that the value's type was the cause, not the
    // method or the client.
    EXPECT_EQ(Eval("client:SetIsNeedEncryptMsg(false)"), "nil");
}

} // namespace
} // namespace BindingsTest
