#pragma once
// Binds code classes to art symbols by export name. A class registered here is built from the symbol
// of the same name: its Clip base constructor builds the symbol's children before the class's own
// constructor body runs.
#include "runtime/display/DisplayNode.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace rt {

struct SymbolDef;

class ClassRegistry {
public:
    // `symbol` is null for a class created without art (then it gets an empty one-frame timeline).
    using Factory = std::function<std::shared_ptr<DisplayNode>(const SymbolDef* symbol)>;

    static ClassRegistry& instance();
    void add(const std::string& name, Factory f);
    const Factory* find(const std::string& name) const;
    bool has(const std::string& name) const { return find(name) != nullptr; }

private:
    std::map<std::string, Factory> factories_;
};

namespace detail {
struct ClassRegistrar {
    ClassRegistrar(const char* name, ClassRegistry::Factory f) { ClassRegistry::instance().add(name, std::move(f)); }
};
} // namespace detail

} // namespace rt

// Registers class C under an export name; C must have a constructor taking `const rt::SymbolDef*`.
#define RT_CONCAT_(a, b) a##b
#define RT_CONCAT(a, b) RT_CONCAT_(a, b)
#define RT_REGISTER_CLASS(C, exportName)                                                                   \
    static const ::rt::detail::ClassRegistrar RT_CONCAT(rtRegistrar_, __COUNTER__)(                       \
        exportName, [](const ::rt::SymbolDef* s) -> std::shared_ptr<::rt::DisplayNode> {                  \
            return std::make_shared<C>(s);                                                                 \
        })
