/*
 * Builds the log line for an exception from game code: the exception being handled is rethrown to
 * read its message, then joined with the component's demangled type, the hook and the node's path.
 */
#include "platform/scene/GameCode.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace ts {

std::string ComponentTypeName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    std::string name = status == 0 && readable ? readable.get() : mangled;
    // Namespaces go; a template argument list, if any, stays.
    const size_t args = name.find('<');
    // Searching back from the first '<' skips colons inside template arguments: "ts::Foo<ts::Bar>"
    // becomes "Foo<ts::Bar>".
    const size_t colons = name.rfind("::", args);
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

std::string DescribeCurrentThrow(const Component* c, std::string_view hook) {
    std::string what;
    try {
        // With no exception being handled, this bare rethrow would call std::terminate.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "an exception that is not a std::exception";
    }
    std::string where;
    if (c) {
        where = ComponentTypeName(*c) + "." + std::string(hook);
        if (const Node* n = c->node()) where += " on " + n->Path();
    } else {
        where = std::string(hook);
    }
    return where + " threw: " + what;
}

void LogGameCodeThrow(const Component* c, std::string_view hook) noexcept {
    try {
        LogError(DescribeCurrentThrow(c, hook));
    } catch (...) {
        // Out of memory while describing it: nothing more can be said.
    }
}

}  // namespace ts
