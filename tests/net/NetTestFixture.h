#pragma once
// Shared set-up of the connection tests: the real render-module scheduler pumped by the test,
// the log captured, and every client closed and its I/O drained at the end.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "support/LoopbackServer.h"
#include "net/NetClient.h"
#include "net/NetIoService.h"
#include "render/modules/SRPScheduler.h"
#include "support/LogCapture.h"

namespace testing_support {

using testsupport::LogCapture;

using Vesk::Rendering::SRP::Modules::NetClient;
using Vesk::Rendering::SRP::Modules::NetIoService;
using Vesk::Rendering::SRP::Modules::SRPScheduler;

class NetTest : public ::testing::Test {
protected:
    // The connection's scheduler, installed as start-up does.
    NetTest() {
        Vesk::Rendering::SRP::Modules::NetTaskScheduler::Install(&SRPScheduler::Instance());
        SRPScheduler::Instance().Initialize();
    }

    void TearDown() override {
        for (auto& client : clients_) {
            client->Clear();
            if (client->IsConnected()) client->Disconnect();
        }
        clients_.clear();
        DrainIoThread();
        SRPScheduler::Instance().Dispose();
    }

    std::shared_ptr<NetClient> MakeClient() {
        auto client = NetClient::New();
        clients_.push_back(client);
        return client;
    }

    // Runs scheduler updates until done() holds; a real socket is involved, so the wait is on
    // the wall clock, bounded.
    static bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            SRPScheduler::Instance().Update();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    static void PumpFor(int milliseconds) {
        PumpUntil([] { return false; }, milliseconds);
    }

    // Waits until the I/O thread has run everything queued before this call.
    static void DrainIoThread() {
        auto done = std::make_shared<std::promise<void>>();
        auto future = done->get_future();
        asio::post(NetIoService::Context(), [done] { done->set_value(); });
        future.wait_for(std::chrono::seconds(5));
    }

    // A connected client (receiving started) and the server's side of the connection.
    std::shared_ptr<NetClient> Connected(LoopbackServer& server) {
        auto client = MakeClient();
        auto result = std::make_shared<int>(-1);
        client->Connect("127.0.0.1", server.Port(), [result](bool ok) { *result = ok ? 1 : 0; });
        EXPECT_TRUE(server.Accept());
        EXPECT_TRUE(PumpUntil([&] { return *result != -1; }));
        EXPECT_EQ(*result, 1);
        client->StartReceive();
        return client;
    }

    LogCapture log;
    std::vector<std::shared_ptr<NetClient>> clients_;
};

} // namespace testing_support
