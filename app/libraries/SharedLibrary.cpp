#include "app/libraries/SharedLibrary.hpp"

#include "core/base/Diagnostics.hpp"

#include <dlfcn.h>
#include <stdexcept>

namespace norvalle {

std::variant<SharedLibrary, std::string> SharedLibrary::openHandle(const std::string& name) {
    // Kept open for the program's life: its functions may be called on any thread until
    // the program ends.
    void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        return reason ? std::string(reason) : name + " does not open";
    }
    return SharedLibrary(handle, name);
}

void* SharedLibrary::address(const char* symbol) const {
    void* found = ::dlsym(handle_, symbol);
    if (found == nullptr)
        throw std::runtime_error(name_ + " has no " + symbol);
    return found;
}

void SharedLibrary::close() const {
    ::dlclose(handle_);
}

void SharedLibrary::reportMissing(const char* component, const char* what,
                                  const std::string& reason) {
    Diagnostics::report(component, std::string(what) + " in this run: " + reason);
}

} // namespace norvalle
