/*
 * Parses a plural rule into a flat vector of nodes and evaluates it for a count. Each grammar
 * level of PluralParser calls the next tighter one and returns a node index; Make appends a node
 * after its children, so the root comes last. Parse then calls Tabulate, which stores the answers
 * for small counts in small_, and Evaluate turns to Eval for the rest. Two separate limits, on
 * parser nesting and on tree depth, keep both recursions bounded.
 */
#include "platform/gettext/PluralExpression.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/engine/base/Errors.h"

namespace Zemble::Gettext {

// Recursive descent over the gettext grammar: ?: (right-assoc) < || < && < == != < relations
// < + - < * / % < unary ! < primary (n, a decimal number, a parenthesised rule).
class PluralParser {
public:
    PluralParser(std::string_view text, PluralExpression& out) : text_(text), out_(out) {}

    int ParseAll() {
        int root = Ternary();
        Skip();
        // A complete rule must use up the text, so "n != 1 )" is refused here.
        if (pos_ != text_.size()) Fail("unexpected text");
        return root;
    }

private:
    using Op = PluralExpression::Op;

    [[noreturn]] void Fail(const char* what) const {
        throw Zemble::FormatException(std::string("Invalid plural expression (") + what + ") at " + std::to_string(pos_));
    }
    // The cast matters: isspace is undefined for negative values, which a plain char may hold.
    void Skip() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    bool Take(std::string_view token) {
        Skip();
        // A mismatch consumes nothing but white space, so callers can try one operator after
        // another.
        if (text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }
    // A one-character operator that is not the start of a two-character one.
    bool TakeSingle(char c, char notFollowedBy) {
        Skip();
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        // This leaves "!=" alone where an operand is due, and Primary then reports the error.
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == notFollowedBy) return false;
        ++pos_;
        return true;
    }
    // Children must exist before their parent, as their depths are read here. The parser's nesting
    // count does not cover long chains: "n+n+n" is parsed in a loop, yet each operator adds a tree
    // level that Eval must descend. A sum of 64 terms reaches depth 64 and passes; 65 terms fail.
    int Make(Op op, int a = -1, int b = -1, int c = -1, uint64_t value = 0) {
        PluralExpression::Node node{op, a, b, c, value, 1};
        for (int child : {a, b, c})
            if (child >= 0) node.depth = std::max(node.depth, out_.nodes_[static_cast<size_t>(child)].depth + 1);
        if (node.depth > PluralExpression::kMaxDepth) Fail("too deep");
        out_.nodes_.push_back(node);
        return static_cast<int>(out_.nodes_.size()) - 1;
    }
    // Counts live calls of Ternary and Unary, through which all recursion in the parser passes. A
    // pair of parentheses costs two levels, so 31 pairs around n reach 64 and pass, while 32 fail.
    struct Nest {
        explicit Nest(PluralParser& p) : p_(p) {
            if (++p_.nesting_ > PluralExpression::kMaxDepth) p_.Fail("too deep");
        }
        ~Nest() { --p_.nesting_; }
        PluralParser& p_;
    };

    int Ternary() {
        Nest nest(*this);
        int cond = Or();
        if (!Take("?")) return cond;
        int yes = Ternary();
        if (!Take(":")) Fail("':' expected");
        // Recursing here makes the operator group to the right: in "n==1 ? 0 : n==2 ? 1 : 2" the
        // second choice becomes the third child of the first, and n = 2 gives 1.
        int no = Ternary();
        return Make(Op::Choose, cond, yes, no);
    }
    int Or() {
        int left = And();
        while (Take("||")) left = Make(Op::Or, left, And());
        return left;
    }
    int And() {
        int left = Equality();
        while (Take("&&")) left = Make(Op::And, left, Equality());
        return left;
    }
    int Equality() {
        int left = Relation();
        for (;;) {
            if (Take("==")) left = Make(Op::Equal, left, Relation());
            else if (Take("!=")) left = Make(Op::NotEqual, left, Relation());
            else return left;
        }
    }
    int Relation() {
        int left = Additive();
        for (;;) {
            if (Take("<=")) left = Make(Op::LessEq, left, Additive());
            else if (Take(">=")) left = Make(Op::GreaterEq, left, Additive());
            else if (TakeSingle('<', '=')) left = Make(Op::Less, left, Additive());
            else if (TakeSingle('>', '=')) left = Make(Op::Greater, left, Additive());
            else return left;
        }
    }
    // The loop groups to the left, so "n - 1 - 2" is (n - 1) - 2: 7 for n = 10.
    int Additive() {
        int left = Multiplicative();
        for (;;) {
            if (Take("+")) left = Make(Op::Add, left, Multiplicative());
            else if (Take("-")) left = Make(Op::Sub, left, Multiplicative());
            else return left;
        }
    }
    int Multiplicative() {
        int left = Unary();
        for (;;) {
            if (Take("*")) left = Make(Op::Mul, left, Unary());
            else if (Take("/")) left = Make(Op::Div, left, Unary());
            else if (Take("%")) left = Make(Op::Mod, left, Unary());
            else return left;
        }
    }
    int Unary() {
        Nest nest(*this);
        // The operand is another Unary, so "!" binds tighter than any binary operator: "!n%2"
        // means (!n)%2.
        if (TakeSingle('!', '=')) return Make(Op::Not, Unary());
        return Primary();
    }
    int Primary() {
        Skip();
        if (pos_ >= text_.size()) Fail("operand expected");
        char c = text_[pos_];
        if (c == 'n') {
            ++pos_;
            return Make(Op::Variable);
        }
        if (c >= '0' && c <= '9') {
            uint64_t value = 0;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
                uint64_t digit = static_cast<uint64_t>(text_[pos_] - '0');
                // Tested before multiplying, since the product could wrap. With value at
                // 1844674407370955161, a next digit 5 gives exactly UINT64_MAX and passes, while 6
                // is refused.
                if (value > (UINT64_MAX - digit) / 10) Fail("number too large");
                value = value * 10 + digit;
                ++pos_;
            }
            return Make(Op::Number, -1, -1, -1, value);
        }
        if (c == '(') {
            ++pos_;
            int inner = Ternary();
            if (!Take(")")) Fail("')' expected");
            // Parentheses add no node; they only decide which index is returned.
            return inner;
        }
        Fail("operand expected");
    }

    std::string_view text_;
    PluralExpression& out_;
    size_t pos_ = 0;
    int nesting_ = 0;
};

PluralExpression::PluralExpression() {
    // Node 0 is n, node 1 is the number 1, and node 2 compares them, with its depth of 2 written
    // by hand because Make is not involved.
    nodes_ = {Node{Op::Variable}, Node{Op::Number, -1, -1, -1, 1}, Node{Op::NotEqual, 0, 1, -1, 0, 2}};
    root_ = 2;
    Tabulate();
}

void PluralExpression::Tabulate() {
    std::vector<uint8_t> table(kTabulated);
    for (uint64_t n = 0; n < kTabulated; ++n) {
        uint64_t form = Eval(root_, n);
        // Leaving early keeps small_ as it was, so a partial table is never used. The rule "n"
        // ends here at 256, the first value a byte cannot hold.
        if (form > 255) return;  // forms this large are no real rule's: evaluate them each time
        table[n] = static_cast<uint8_t>(form);
    }
    small_ = std::move(table);
}

PluralExpression PluralExpression::Parse(std::string_view text) {
    PluralExpression expression;
    expression.nodes_.clear();
    // The constructor has filled this with answers for "n != 1". If Tabulate then gave up on the
    // new rule, Evaluate would go on using them.
    expression.small_.clear();
    PluralParser parser(text, expression);
    expression.root_ = parser.ParseAll();
    expression.Tabulate();
    return expression;
}

// For "n%10==1 && n%100!=11 ? 0 : 1", 21 passes both tests and gives 0, while 11 fails the second
// and gives 1.
uint64_t PluralExpression::Eval(int index, uint64_t n) const {
    const Node& node = nodes_[static_cast<size_t>(index)];
    switch (node.op) {
    case Op::Number: return node.value;
    case Op::Variable: return n;
    case Op::Not: return Eval(node.a, n) == 0 ? 1 : 0;
    case Op::Choose: return Eval(node.a, n) != 0 ? Eval(node.b, n) : Eval(node.c, n);
    case Op::And: return (Eval(node.a, n) != 0 && Eval(node.b, n) != 0) ? 1 : 0;
    case Op::Or: return (Eval(node.a, n) != 0 || Eval(node.b, n) != 0) ? 1 : 0;
    default: break;
    }
    // Only operators with two operands may get here: leaves and Not have -1 as a child index,
    // which must not be followed.
    uint64_t l = Eval(node.a, n), r = Eval(node.b, n);
    switch (node.op) {
    case Op::Mul: return l * r;
    case Op::Div: return r == 0 ? 0 : l / r;
    case Op::Mod: return r == 0 ? 0 : l % r;
    case Op::Add: return l + r;
    // Unsigned subtraction wraps: n - 1 for n = 0 is the largest 64-bit value, so "n-1 < 5" is
    // false there.
    case Op::Sub: return l - r;
    case Op::Less: return l < r;
    case Op::Greater: return l > r;
    case Op::LessEq: return l <= r;
    case Op::GreaterEq: return l >= r;
    case Op::Equal: return l == r;
    case Op::NotEqual: return l != r;
    default: return 0;
    }
}

} // namespace Zemble::Gettext
