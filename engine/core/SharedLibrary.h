#pragma once
#include <mutex>
#include <string>

namespace gw {

// A shared library opened the first time something asks for it (dlopen), so a program that never
// needs it never loads it or what it pulls in: the headless game starts without the network
// and picture stacks. Safe to use from any thread; the library stays loaded until exit.
class SharedLibrary {
  public:
    explicit SharedLibrary(std::string soname) : soname_(std::move(soname)) {}
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Opens the library (once); false, with the loader's reason in error(), when it cannot be.
    bool Open();
    const std::string& error() const { return error_; }
    // Points `function` at the named symbol of the library (or of one it depends on), opening the
    // library first; false, leaving it null, when it cannot be opened or has no such symbol.
    template <class F> bool Bind(F*& function, const char* symbol) {
        function = reinterpret_cast<F*>(Find(symbol));
        return function != nullptr;
    }

  private:
    void* Find(const char* symbol);

    std::string soname_;
    std::once_flag once_;
    void* handle_ = nullptr;
    std::string error_;
};

} // namespace gw
