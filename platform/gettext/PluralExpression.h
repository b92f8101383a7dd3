#pragma once
// PluralExpression: the C-like rule of a catalog's "Plural-Forms" header ("n != 1",
// "n%10==1 && n%100!=11 ? 0 : ..."), parsed once into a small tree and evaluated per count.
// Arithmetic is unsigned as in gettext; division or remainder by zero gives 0; nesting and
// tree depth are bounded so a hostile header cannot exhaust the stack.
#include <cstdint>
#include <string_view>
#include <vector>

namespace Zemble::Gettext {

class PluralExpression {
public:
    static constexpr int kMaxDepth = 64;

    // "n != 1": the rule of a catalog without a plural header.
    PluralExpression();
    // Throws Zemble::FormatException on a syntax error or a rule nested too deeply.
    static PluralExpression Parse(std::string_view text);

    uint64_t Evaluate(uint64_t n) const {
        return n < small_.size() ? small_[n] : Eval(root_, n);
    }

private:
    enum class Op : uint8_t {
        Number, Variable, Not, Mul, Div, Mod, Add, Sub, Less, Greater, LessEq, GreaterEq, Equal, NotEqual, And, Or,
        Choose
    };
    struct Node {
        Op op;
        int a = -1, b = -1, c = -1;  // child node indices
        uint64_t value = 0;
        int depth = 1;
    };
    friend class PluralParser;

    uint64_t Eval(int index, uint64_t n) const;
    // The rule is a pure function of n: the answers for the counts texts mostly show are
    // worked out once at parse time.
    void Tabulate();
    static constexpr uint64_t kTabulated = 1024;

    std::vector<Node> nodes_;
    std::vector<uint8_t> small_;
    int root_ = -1;
};

} // namespace Zemble::Gettext
