#pragma once
// Binds code classes to art symbols by export name. A class registered here is built from the symbol
// of the same name: its Clip base constructor builds the symbol's children before the class's own
// constructor body runs.
#include "runtime/art/Children.h"
#include "runtime/display/DisplayNode.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace rt {

struct SymbolDef;

class ClassRegistry {
  public:
    // `symbol` is null for a class created without art (then it gets an empty one-frame timeline).
    using Factory = std::function<std::shared_ptr<DisplayNode>(const SymbolDef* symbol)>;

    using Declarations = std::function<ChildDecls()>;

    static ClassRegistry& instance();
    void add(const std::string& name, Factory f, Declarations children = {});
    void remove(const std::string& name);
    const Factory* find(const std::string& name) const;
    bool has(const std::string& name) const { return find(name) != nullptr; }
    // Children that code reads from a symbol it builds itself (a view it adds to a class), by the
    // symbol's export name.
    void declare(const std::string& symbolName, Declarations children) {
        children_[symbolName] = std::move(children);
    }
    // The children a class declares (none for most), which the art library checks when it loads.
    ChildDecls children(const std::string& name) const;
    // Every registered name, sorted.
    std::vector<std::string> names() const;

    // Symbols the code builds by export name; a full catalogue that lacks one fails to load.
    void requireSymbol(const std::string& name) { requiredSymbols_.insert(name); }
    const std::set<std::string>& requiredSymbols() const { return requiredSymbols_; }

    // A digest of everything the catalogue checks read from here (the names, the declared children, the
    // required symbols): an index of the catalogue written by the build holds it, and start-up trusts the
    // index only while the running code's digest is the same. A new kind of declaration the checks read
    // goes into it too.
    std::string needsDigest() const;

  private:
    std::map<std::string, Factory> factories_;
    std::map<std::string, Declarations> children_;
    std::set<std::string> requiredSymbols_;
};

namespace detail {
struct ClassRegistrar {
    ClassRegistrar(const char* name, ClassRegistry::Factory f, ClassRegistry::Declarations children = {}) {
        ClassRegistry::instance().add(name, std::move(f), std::move(children));
    }
};

// A class declares its children with a static `declaredChildren()`, or with a nested ChildSet type
// `Children`; other classes declare none.
struct SymbolRequirement {
    explicit SymbolRequirement(const char* name) { ClassRegistry::instance().requireSymbol(name); }
};

template <class Set> struct ChildDeclaration {
    explicit ChildDeclaration(const char* symbolName) {
        auto& r = ClassRegistry::instance();
        r.requireSymbol(symbolName);
        r.declare(symbolName, [] { return Set().decls(); });
    }
};

template <class C> ClassRegistry::Declarations declarationsOf() {
    if constexpr (requires { C::declaredChildren(); })
        return [] { return ChildDecls(C::declaredChildren()); };
    else if constexpr (requires { typename C::Children; })
        return [] { return typename C::Children().decls(); };
    else
        return {};
}
} // namespace detail

} // namespace rt

// Registers class C under an export name; C must have a constructor taking `const rt::SymbolDef*`.
#define RT_CONCAT_(a, b) a##b
#define RT_CONCAT(a, b) RT_CONCAT_(a, b)
#define RT_REGISTER_CLASS(C, exportName)                                                                     \
    static const ::rt::detail::ClassRegistrar RT_CONCAT(rtRegistrar_, __COUNTER__)(                          \
        exportName,                                                                                          \
        [](const ::rt::SymbolDef* s) -> std::shared_ptr<::rt::DisplayNode> {                                 \
            return std::make_shared<C>(s);                                                                   \
        },                                                                                                   \
        ::rt::detail::declarationsOf<C>())

// Registers class C under an export name with a row of its own (a name of static storage): C is built as
// C(symbol, row) and declares its children with C::declare(row), so one class serves several export names.
#define RT_REGISTER_ROW(C, exportName, row)                                                                  \
    static const ::rt::detail::ClassRegistrar RT_CONCAT(rtRegistrar_, __COUNTER__)(                          \
        exportName,                                                                                          \
        [](const ::rt::SymbolDef* s) -> std::shared_ptr<::rt::DisplayNode> {                                 \
            return std::make_shared<C>(s, row);                                                              \
        },                                                                                                   \
        [] { return ::rt::ChildDecls(C::declare(row)); })

// Declares that code builds the symbol `exportName` by name, so a catalogue without it fails to load.
#define RT_REQUIRE_SYMBOL(exportName)                                                                        \
    static const ::rt::detail::SymbolRequirement RT_CONCAT(rtRequired_, __COUNTER__)(exportName)

// Declares that code builds the symbol `exportName` itself and reads the children of the ChildSet type
// `Set` from it; the catalogue check holds the symbol to them.
#define RT_DECLARE_CHILDREN(exportName, Set)                                                                 \
    static const ::rt::detail::ChildDeclaration<Set> RT_CONCAT(rtDeclared_, __COUNTER__)(exportName)
