#pragma once

// A shared library opened by name when it is first needed rather than with the program,
// so that a start does not map and relocate a library that no step before the first frame
// calls. The library's functions are found by name into a table of pointers.

#include <stdexcept>
#include <string>
#include <variant>

namespace norvalle {

class SharedLibrary {
public:
    // Points `function` at the library's function `symbol`; throws std::runtime_error
    // naming the library and the symbol where the library has none of that name.
    template <class Function> void resolve(const char* symbol, Function& function) const {
        function = reinterpret_cast<Function>(address(symbol));
    }

    // The library `name`, opened for the program's life, handed to `resolveAll`, which
    // makes its table of functions; the loader's reason where it does not open, or
    // resolveAll's (a std::runtime_error), the library then closed again.
    template <class Table>
    static std::variant<Table, std::string> open(const std::string& name,
                                                 Table (*resolveAll)(const SharedLibrary&)) {
        auto opened = openHandle(name);
        if (auto* reason = std::get_if<std::string>(&opened))
            return std::move(*reason);
        const SharedLibrary library = std::get<SharedLibrary>(opened);
        try {
            return resolveAll(library);
        } catch (const std::runtime_error& error) {
            library.close();
            return std::string(error.what());
        }
    }

    // The table of the library `name`, opened once for the whole program (once per table
    // type); none where it cannot be opened, `component` then saying once that `what` is
    // missing from this run, and why.
    template <class Table>
    static const Table* openedOnce(const char* name, Table (*resolveAll)(const SharedLibrary&),
                                   const char* component, const char* what) {
        static const std::variant<Table, std::string> opened = [&] {
            auto library = open(name, resolveAll);
            if (const auto* failure = std::get_if<std::string>(&library))
                reportMissing(component, what, *failure);
            return library;
        }();
        return std::get_if<Table>(&opened);
    }

    const std::string& name() const { return name_; }

private:
    SharedLibrary(void* handle, std::string name) : handle_(handle), name_(std::move(name)) {}

    static std::variant<SharedLibrary, std::string> openHandle(const std::string& name);
    void* address(const char* symbol) const;
    void close() const;
    static void reportMissing(const char* component, const char* what, const std::string& reason);

    void* handle_;
    std::string name_;
};

} // namespace norvalle
