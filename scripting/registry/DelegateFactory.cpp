#include "scripting/registry/DelegateFactory.h"

#include <set>

#include "scripting/registry/DelegateRowMaker.h"

namespace Takrel {

namespace {

using ZLua::LuaFunction;
using ZLua::LuaTable;
using ZLua::TypeId;

std::unordered_map<TypeId, const DelegateFactory::Row*>& creators() {
    static std::unordered_map<TypeId, const DelegateFactory::Row*> table;
    return table;
}

} // namespace

const std::vector<DelegateFactory::Row>& DelegateFactory::Rows() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> r;
        r.reserve(179);
        detail::AddRowPart<0>(r);
        detail::AddRowPart<1>(r);
        detail::AddRowPart<2>(r);
        detail::AddRowPart<3>(r);
        detail::AddRowPart<4>(r);
        detail::AddRowPart<5>(r);
        return r;
    }();
    return rows;
}

void DelegateFactory::Init() { Register(); }

void DelegateFactory::Register() {
    auto& table = creators();
    table.clear();
    for (const Row& row : Rows()) {
        table.emplace(row.type, &row);
        ZLua::HostTypes::SetDisplayName(row.type, row.fullName);
        row.install();
    }
    // A plain callback parameter is named in texts after the delegate type of its signature
    // that scripts know: the plain delegate's row when there is one, else the first row.
    std::set<ZLua::TypeId> named;
    for (bool plainRows : {true, false})
        for (const Row& row : Rows()) {
            if (row.functionType < 0 || row.plain != plainRows || row.functionType == row.type) continue;
            if (named.insert(row.functionType).second) ZLua::HostTypes::SetDisplayName(row.functionType, row.fullName);
        }
}

void DelegateFactory::Unregister() {
    creators().clear();
    for (const Row& row : Rows()) row.uninstall();
}

const DelegateFactory::Row* DelegateFactory::FindRow(TypeId type) {
    for (const Row& row : Rows()) {
        if (row.type == type) return &row;
    }
    return nullptr;
}

std::size_t DelegateFactory::CreatorCount() { return creators().size(); }

bool DelegateFactory::IsRegistered(TypeId type) { return creators().count(type) != 0; }

namespace {
const DelegateFactory::Row& Registered(TypeId type) {
    auto it = creators().find(type);
    if (it == creators().end()) throw ZLua::LuaException("Delegate " + ZLua::HostTypes::DisplayName(type) + " not register");
    return *it->second;
}
} // namespace

DelegateValue DelegateFactory::CreateDelegate(TypeId type, std::shared_ptr<LuaFunction> fn) {
    const Row& row = Registered(type);
    if (!fn || fn->Reference() <= 0) return row.create(nullptr, nullptr, false);
    return row.createRecorded(std::move(fn), nullptr, false);
}

DelegateValue DelegateFactory::CreateDelegate(TypeId type, std::shared_ptr<LuaFunction> fn, std::shared_ptr<LuaTable> self) {
    const Row& row = Registered(type);
    if (!fn || fn->Reference() <= 0) return row.create(nullptr, nullptr, true);
    return row.createRecorded(std::move(fn), std::move(self), true);
}

} // namespace Takrel
