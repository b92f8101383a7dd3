/*
 * Checks a component that shows the picture behind a file path or web address in a raw image.
 * SetURL examines a file at once and throws if it is refused, while an accepted one is read beside
 * the frame loop and becomes a texture on a later frame; a failed download is reported in the log
 * instead. A result is shown only if its address is still the current one. The tests therefore
 * step frames until a condition holds, using files in a temporary folder and a local HTTP server.
 */
#include "framework/ui/display/LoadRawImageURL.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/stat.h>

#include "framework/ui/binding/UIVariableTable.h"
#include "framework/ui/display/UIVariableBindRawImageURL.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/web/WebRequest.h"
#include "platform/ui/AspectRatioFitter.h"
#include "support/HttpTestServer.h"
#include "support/LogCapture.h"
#include "support/UITestSupport.h"

namespace {

namespace fs = std::filesystem;
using Zemble::Ref;
using Zemble::Texture2D;
using Zemble::TextureFormat;

std::string Image(int w, int h, bool png) {
    auto* t = Zemble::Object::Create<Texture2D>(w, h, TextureFormat::RGBA32, false);
    auto bytes = png ? t->EncodeToPNG() : t->EncodeToJPG();
    // Some tests count the live textures by width, so the one used for encoding must not remain:
    // an 8 wide leftover would count as a decoded file.
    Zemble::Object::DestroyImmediate(t);
    return {bytes.begin(), bytes.end()};
}

class LoadRawImageURLTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("raw-image-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // The sizes and formats tell the pictures apart later on: an 8x4 PNG and a 6x6 JPG. Of the
        // two broken files, short.bin ends inside the signature, while junk.bin gets past that
        // check but cannot be decoded.
        Write("a.png", Image(8, 4, true));
        Write("b.jpg", Image(6, 6, false));
        Write("short.bin", "xP");
        Write("junk.bin", "abcdefgh");
        image = ui.Add<Zemble::UI::RawImage>("Picture", {100, 100});
        image->gameObject()->AddComponent<Zemble::UI::AspectRatioFitter>();
        loader = image->gameObject()->AddComponent<Takrel::LoadRawImageURL>();
    }
    void TearDown() override {
        // The server's handler reads members of the fixture from its own threads, so it is stopped
        // while they still exist.
        server.Stop();
        fs::remove_all(dir);
    }
    void Write(const std::string& name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    Texture2D* Shown() const { return dynamic_cast<Texture2D*>(image->texture()); }
    // Gives up after ten seconds of real time and returns false. The short sleep is taken only
    // while a request or read is open, to give its thread time instead of spinning through frames.
    bool StepUntil(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            ui.frames.Step();
            if (Zemble::WebRequest::RunningCount() > 0 || Takrel::LoadRawImageURL::ReadsRunning() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    UITests::UIScene ui;
    testsupport::LogCapture log;
    fs::path dir;
    Zemble::UI::RawImage* image = nullptr;
    Takrel::LoadRawImageURL* loader = nullptr;
    // Encoded here, on the main thread: the server answers on threads of its own, where no
    // engine object may be made.
    const std::string servedA = Image(8, 4, true);
    const std::string servedSlow = Image(3, 3, true);
    const std::string servedPage = Image(2, 2, true);
    testsupport::HttpTestServer server{[this](const testsupport::HttpRequest& r) {
        if (r.target == "/a.png") return testsupport::HttpResponse{200, "OK", {}, servedA};
        if (r.target == "/slow.png") return testsupport::HttpResponse{200, "OK", {}, servedSlow, 400};
        if (r.target == "/page.png")  // an error status whose body still decodes
            return testsupport::HttpResponse{404, "Not Found", {}, servedPage};
        return testsupport::HttpResponse::Status(404, "Not Found", "none");
    }};
};

TEST_F(LoadRawImageURLTest, FilesPickTheFormatBySignatureClampAndDropReadability) {
    EXPECT_FALSE(image->enabled());  // autoDisable with no address
    loader->SetAutoUpdateAspectRatio(true);
    loader->SetURL(Path("a.png"));
    ASSERT_TRUE(StepUntil([&] { return Shown() != nullptr; }));
    Texture2D* png = Shown();
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->format(), TextureFormat::RGBA32);
    EXPECT_EQ(png->wrapMode(), Zemble::TextureWrapMode::Clamp);
    EXPECT_FALSE(png->isReadable());
    EXPECT_EQ(png->width(), 8);
    EXPECT_TRUE(image->enabled());
    EXPECT_FLOAT_EQ(image->GetComponent<Zemble::UI::AspectRatioFitter>()->aspectRatio(), 2.0f);

    Ref<Texture2D> first(png);
    loader->SetURL(Path("b.jpg"));
    ASSERT_TRUE(StepUntil([&] { return Shown() != png; }));
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->format(), TextureFormat::RGB24);
    // The Ref does not keep the texture alive and turns false once it is destroyed, for which one
    // frame is allowed.
    ui.frames.Step();
    EXPECT_FALSE(first) << "the replaced texture is destroyed";
}

TEST_F(LoadRawImageURLTest, UnreadableOrShortFilesThrowAndChangeNothing) {
    loader->SetURL(Path("a.png"));
    ASSERT_TRUE(StepUntil([&] { return Shown() != nullptr; }));
    Texture2D* shown = Shown();
    EXPECT_THROW(loader->SetURL(Path("missing.png")), Zemble::IOException);
    EXPECT_THROW(loader->SetURL(Path("short.bin")), Zemble::IndexOutOfRangeException);
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(loader->URL(), Path("a.png"));
    // A second byte of P calls for two more bytes, N and G. The empty input and "x" have no second
    // byte, and "xPN" ends before the fourth. The input "ab" below is settled as RGB24 at its
    // second byte, so two bytes are enough there.
    for (std::string bytes : {std::string(), std::string("x"), std::string("xPN")}) {
        std::vector<uint8_t> b(bytes.begin(), bytes.end());
        EXPECT_THROW(Takrel::LoadRawImageURL::FormatBySignature(b), Zemble::IndexOutOfRangeException) << bytes;
    }
    std::vector<uint8_t> two{'a', 'b'};
    EXPECT_EQ(Takrel::LoadRawImageURL::FormatBySignature(two), TextureFormat::RGB24);

    // Undecodable bytes clear the picture and disable the image; the same address again does nothing.
    Ref<Texture2D> old(shown);
    // Its second byte is b, so it passes as a JPG and fails only at decoding. By then SetURL has
    // returned, so nothing is thrown.
    loader->SetURL(Path("junk.bin"));
    ASSERT_TRUE(StepUntil([&] { return Shown() == nullptr; }));
    EXPECT_FALSE(image->enabled());
    loader->SetURL(Path("junk.bin"));
    ui.frames.Step();
    EXPECT_FALSE(old);
}

TEST_F(LoadRawImageURLTest, OnlyRegularFilesWithinTheDecodersLimitAreRead) {
    loader->SetURL(Path("a.png"));
    ASSERT_TRUE(StepUntil([&] { return Shown() != nullptr; }));
    Texture2D* shown = Shown();
    // A FIFO with no writer would block the opening thread for good; /dev/zero never ends; the
    // oversized file is sparse, so nothing of it exists to be read.
    ASSERT_EQ(::mkfifo(Path("pipe.png").c_str(), 0600), 0);
    {
        std::ofstream big(Path("big.png"), std::ios::binary);
        // With a PNG signature at the front, the refusal has to come from the size, which is then
        // made one byte larger than the limit.
        big << "\x89PNG";
    }
    fs::resize_file(Path("big.png"), Takrel::LoadRawImageURL::MaxFileBytes + 1);
    fs::create_directories(Path("folder.png"));
    for (const std::string& path : {std::string("/dev/zero"), Path("pipe.png"), Path("big.png"), Path("folder.png")}) {
        const int before = log.Count("Load image from file refused: \"" + path + "\"");
        EXPECT_THROW(loader->SetURL(path), Zemble::IOException) << path;
        EXPECT_EQ(log.Count("Load image from file refused: \"" + path + "\""), before + 1) << path;
        EXPECT_EQ(loader->URL(), Path("a.png")) << path;
        EXPECT_EQ(Takrel::LoadRawImageURL::ReadsRunning(), 0) << path;
    }
    ui.frames.Step(2);
    EXPECT_EQ(Shown(), shown);

    // The same refusal when the component loads its stored path on enabling: logged, and the
    // load fails like an undecodable file.
    Zemble::GameObject* go = image->gameObject();
    go->SetActive(false);
    // Written straight into the field, so nothing is opened yet. The load starts with the
    // activation below, which logs the refusal and does not throw. The count of at least 2 is one
    // line from the loop above and one from here.
    loader->url = "/dev/zero";
    image->SetTexture(nullptr);
    go->SetActive(true);
    EXPECT_GE(log.Count("Load image from file refused: \"/dev/zero\""), 2);
    EXPECT_FALSE(image->enabled());
}

TEST_F(LoadRawImageURLTest, AFileReadStillRunningIsDroppedWhenTheAddressChanges) {
    loader->SetURL(Path("a.png"));
    // No frame passes between the two writes, so the read of the first file may still be running.
    // Its bytes may arrive, but no 8 wide texture may come of them.
    loader->SetURL(Path("b.jpg"));
    ASSERT_TRUE(StepUntil([&] { return Takrel::LoadRawImageURL::ReadsRunning() == 0 && Shown() != nullptr; }));
    ui.frames.Step(2);
    EXPECT_EQ(Shown()->format(), TextureFormat::RGB24);
    int eightWide = 0;
    for (auto* object : Zemble::Object::AllObjects())
        if (auto* t = dynamic_cast<Texture2D*>(object); t && t->width() == 8) ++eightWide;
    EXPECT_EQ(eightWide, 0) << "the first file is never decoded";
}

TEST_F(LoadRawImageURLTest, DownloadsShowOnlyTheCurrentAddressAndRefuseOtherSchemes) {
    loader->SetURL(server.Url("/a.png"));
    ASSERT_TRUE(StepUntil([&] { return Shown() != nullptr; }));
    Texture2D* first = Shown();
    EXPECT_EQ(first->width(), 8);
    EXPECT_TRUE(image->enabled());

    // Error statuses and other schemes fail, are logged, and leave the picture.
    for (std::string address : {server.Url("/missing.png"), server.Url("/page.png"), "file://" + Path("b.jpg")}) {
        // The picture does not change on a failure, so the growing log count is the sign that the
        // request has ended.
        int before = log.Count("Load image from url failed: ");
        loader->SetURL(address);
        ASSERT_TRUE(StepUntil([&] { return log.Count("Load image from url failed: ") > before; })) << address;
        EXPECT_EQ(Shown(), first) << address;
    }

    // A stalled download whose address changed meanwhile is dropped.
    loader->SetURL(server.Url("/slow.png"));
    // The slow request is still open here. Its picture is 3 wide, so the count by width below
    // would find it if its texture had been kept.
    loader->SetURL(server.Url("/a.png"));
    ASSERT_TRUE(StepUntil([&] { return Shown() != first && Shown() != nullptr; }));
    Ref<Texture2D> current(Shown());
    // Without this wait the checks could pass before the slow answer has come in.
    ASSERT_TRUE(StepUntil([&] { return Zemble::WebRequest::RunningCount() == 0; }));
    ui.frames.Step(3);
    EXPECT_EQ(Shown(), current.get());
    EXPECT_EQ(Shown()->width(), 8);
    int textures = 0;
    for (auto* object : Zemble::Object::AllObjects())
        if (auto* t = dynamic_cast<Texture2D*>(object); t && t->width() == 3) ++textures;
    EXPECT_EQ(textures, 0) << "the dropped download's texture is destroyed";
}

TEST_F(LoadRawImageURLTest, DestroyingClearsThePictureAndALateDownloadDropsItsResult) {
    loader->SetURL(Path("a.png"));
    ASSERT_TRUE(StepUntil([&] { return Shown() != nullptr; }));
    Ref<Texture2D> made(Shown());
    loader->SetURL(server.Url("/slow.png"));
    // Destroyed while the slow download is open: the picture is cleared at once, before any frame,
    // and the late answer must not bring one back.
    Zemble::Object::DestroyImmediate(loader);
    EXPECT_EQ(image->texture(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return Zemble::WebRequest::RunningCount() == 0; }));
    ui.frames.Step(3);
    EXPECT_EQ(image->texture(), nullptr);
    EXPECT_FALSE(made);
}

TEST_F(LoadRawImageURLTest, TheURLBinderWritesItsVariableIntoTheLoader) {
    Zemble::GameObject* go = image->gameObject();
    // Binder, variable and table are all set up while the object is inactive, so the activation
    // finds the name photo in the table and hands its value to the loader.
    go->SetActive(false);
    auto* binder = go->AddComponent<Takrel::UIVariableBindRawImageURL>();
    binder->urlBind = "photo";
    auto variable = Takrel::UIVariable::New();
    variable->name = "photo";
    variable->type = Takrel::UIVariableType::String;
    variable->InitValue(std::optional<std::string>(Path("a.png")));
    auto* table = go->AddComponent<Takrel::UIVariableTable>();
    table->variables = {variable};
    go->SetActive(true);
    EXPECT_EQ(loader->URL(), Path("a.png"));
    ASSERT_TRUE(StepUntil([&] { return Shown() != nullptr; }));
    variable->SetValue(std::optional<std::string>(Path("b.jpg")));
    ASSERT_TRUE(StepUntil([&] { return Shown() && Shown()->format() == TextureFormat::RGB24; }));
}

} // namespace
