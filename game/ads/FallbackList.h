#pragma once
#include <algorithm>
#include <memory>
#include <vector>

namespace gw {

// A multicast list of parameterless calls. The list is an immutable sequence; every change builds
// a new one and swaps it in with a compare-and-swap, retried until it lands, so additions and
// removals from any thread never lose or duplicate an entry, and an invocation walks the sequence
// it started with while others change the list.
//
// The reference is a std::shared_ptr updated through the standard's atomic shared_ptr operations
// (std::atomic_load / std::atomic_compare_exchange_weak). std::atomic<std::shared_ptr> would say
// the same, but the one in our toolchain's library (GCC 12) releases its internal lock without
// release ordering after a load, which ThreadSanitizer rightly reports as a race.
template <class Callback> class FallbackList {
  public:
    using Sequence = std::vector<Callback>;

    // Appends one entry; the same call added twice runs twice.
    void Add(const Callback& call) {
        Change([&](const Sequence* old) {
            auto next = old ? std::make_shared<Sequence>(*old) : std::make_shared<Sequence>();
            next->push_back(call);
            return next;
        });
    }

    // Deletes the last entry equal to `call`; does nothing when there is none.
    void Remove(const Callback& call) {
        Change([&](const Sequence* old) -> std::shared_ptr<Sequence> {
            if (!old) return nullptr;
            auto it = std::find(old->rbegin(), old->rend(), call);
            if (it == old->rend()) return nullptr;
            auto next = std::make_shared<Sequence>(*old);
            next->erase(next->begin() + (std::distance(it, old->rend()) - 1));
            return next;
        });
    }

    // Calls the entries in order.
    void Invoke() const {
        const std::shared_ptr<const Sequence> now = std::atomic_load(&list_);
        if (!now) return;
        for (const Callback& call : *now)
            call();
    }

    bool empty() const { return size() == 0; }
    size_t size() const {
        const std::shared_ptr<const Sequence> now = std::atomic_load(&list_);
        return now ? now->size() : 0;
    }
    std::shared_ptr<const Sequence> entries() const { return std::atomic_load(&list_); }

  private:
    // `make` returns the new sequence, or null to leave the list as it is.
    template <class Make> void Change(Make make) {
        std::shared_ptr<const Sequence> old = std::atomic_load(&list_);
        for (;;) {
            std::shared_ptr<const Sequence> next = make(old.get());
            if (!next) return;
            if (std::atomic_compare_exchange_weak(&list_, &old, std::move(next))) return;
        }
    }

    std::shared_ptr<const Sequence> list_; // read and written only through the atomic operations
};

} // namespace gw
