// Storage for arrays that are written in full right after they are sized:
// resize() leaves the elements as the allocator hands them over instead of
// filling them first, so that a large array is touched once, by the threads
// that write it, not twice.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

template <class T>
class UninitializedAllocator : public std::allocator<T> {
    // Only types whose objects an allocation may start without a constructor.
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    template <class U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };

    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept
    {
    }

    template <class U>
    void construct(U*) noexcept
    {
    }
    template <class U, class... Args>
    void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};
