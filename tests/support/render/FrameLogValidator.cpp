/*
 * Reads a recorded frame log and turns what it finds into a list of problems with readable
 * messages. Validate walks one frame's entries in order, tracking which temporaries are held, and
 * ValidatePool looks at the pool size over several frames. ValidateLastFrame joins both results,
 * and Describe prints them for a test's failure message.
 */
#include "support/render/FrameLogValidator.h"

#include <map>

namespace Zemble {

const char* FrameLogValidator::KindName(Kind kind) {
    switch (kind) {
    case Kind::LeakedTemporary: return "LeakedTemporary";
    case Kind::GrowingPool: return "GrowingPool";
    case Kind::BlitReadsDestination: return "BlitReadsDestination";
    case Kind::SampledReleased: return "SampledReleased";
    case Kind::SampledUndefined: return "SampledUndefined";
    case Kind::DoubleRelease: return "DoubleRelease";
    }
    return "?";
}

std::vector<FrameLogValidator::Problem> FrameLogValidator::Validate(const std::vector<FrameLogEntry>& frame) {
    std::vector<Problem> problems;
    // Property id -> the buffer that got it, while held.
    std::map<int, std::string> held;
    for (const FrameLogEntry& e : frame) {
        std::string where = "'" + e.buffer + "' " + e.opName();
        // A get that failed holds nothing. Getting the same id again replaces the buffer name, so
        // a leak is reported once, under the latest buffer.
        if (e.op == CommandOp::GetTemporaryRT && e.error.empty() && !e.resources.empty()) held[e.resources[0].id] = e.buffer;
        if (e.op == CommandOp::ReleaseTemporaryRT || e.op == CommandOp::ReleaseTemporary) {
            // The log's own error on a release is what marks it as a double release; the held map
            // isn't consulted.
            if (!e.error.empty()) {
                std::string name = e.resources.empty() ? std::string("?") : e.resources[0].name;
                problems.push_back({Kind::DoubleRelease, where + " of " + name + ": " + e.error});
            } else if (!e.resources.empty()) {
                held.erase(e.resources[0].id);
            }
        }
        if (e.op == CommandOp::Blit && e.error.empty()) {
            const auto* src = e.FindResource("source");
            const auto* dst = e.FindResource("destination");
            // Both id and name have to match before the two count as the same texture.
            if (src && dst && src->id == dst->id && src->name == dst->name)
                problems.push_back({Kind::BlitReadsDestination, where + " reads its own destination " + dst->name});
        }
        for (const auto& r : e.resources) {
            // Written resources and meshes aren't sampled, so their state doesn't matter here.
            if (r.write || r.role == "mesh") continue;
            if (r.state == ResourceState::Released)
                problems.push_back({Kind::SampledReleased, where + " samples released texture " + r.name + " as " + r.role});
            if (r.state == ResourceState::Undefined)
                problems.push_back({Kind::SampledUndefined, where + " samples " + r.name + " as " + r.role +
                                                                ", whose content is undefined (discarded or loaded/stored with don't-care)"});
        }
    }
    // Whatever no release erased is a leak. The map is ordered by id, so the messages follow id
    // order rather than the order of the gets.
    for (const auto& [id, buffer] : held)
        problems.push_back({Kind::LeakedTemporary, "temporary " + PropertyId::NameOf(id) + " got in '" + buffer + "' is still held at frame end"});
    return problems;
}

std::vector<FrameLogValidator::Problem> FrameLogValidator::ValidatePool(const std::deque<int>& history) {
    // Two counts would make a single rise look like steady growth. With three, 2, 3, 4 is reported
    // while 2, 3, 3 is not, since one step without a rise clears the whole history.
    if (history.size() < 3) return {};
    for (size_t i = 1; i < history.size(); ++i)
        if (history[i] <= history[i - 1]) return {};
    std::string counts;
    for (int n : history) counts += (counts.empty() ? "" : ", ") + std::to_string(n);
    return {{Kind::GrowingPool, "pooled temporaries grow every frame: " + counts}};
}

std::vector<FrameLogValidator::Problem> FrameLogValidator::ValidateLastFrame(FrameLog& log) {
    auto problems = Validate(log.last());
    auto pool = ValidatePool(log.pooledTemporaryHistory());
    problems.insert(problems.end(), pool.begin(), pool.end());
    return problems;
}

std::string FrameLogValidator::Describe(const std::vector<Problem>& problems) {
    std::string s;
    for (const auto& p : problems) s += std::string(KindName(p.kind)) + ": " + p.message + "\n";
    return s;
}

} // namespace Zemble
