// Names (texture paths) to values in one open-addressing table: no allocation
// per name, and a look-up usually reads one slot. A level names thousands of
// textures; a node per name made its loading slower per point the larger it
// grew. The names are views: what they look at must outlive the map.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

template <typename Value>
class NameMap {
public:
    // The value of `name`; when the name is new, `make()` gives it first.
    template <typename Make>
    Value& FindOrAdd(std::string_view name, Make make)
    {
        if (2 * (m_used + 1) > m_slots.size())
            Grow();
        const std::size_t hash = std::hash<std::string_view>{}(name);
        Slot* slot = &m_slots[hash & (m_slots.size() - 1)];
        for (std::size_t i = hash; slot->used; slot = &m_slots[++i & (m_slots.size() - 1)])
            if (slot->hash == hash && slot->name == name)
                return slot->value;
        *slot = Slot{name, hash, make(), true};
        ++m_used;
        return slot->value;
    }

private:
    struct Slot {
        std::string_view name;
        std::size_t hash = 0;
        Value value{};
        bool used = false;
    };

    static constexpr std::size_t kFirstSlots = 64;  // a power of two

    // Doubles the table (kept at most half full); slots keep their hashes.
    void Grow()
    {
        std::vector<Slot> old(m_slots.empty() ? kFirstSlots : 2 * m_slots.size());
        old.swap(m_slots);
        for (const Slot& slot : old) {
            if (!slot.used)
                continue;
            std::size_t i = slot.hash;
            while (m_slots[i & (m_slots.size() - 1)].used)
                ++i;
            m_slots[i & (m_slots.size() - 1)] = slot;
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
};
