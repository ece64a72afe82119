// Names (texture paths) to values without allocating per name: the entries
// in order of arrival, and an open-addressing table of eight-byte slots
// (part of a name's hash and its entry), small enough to stay in the cache
// for a level of thousands of textures. A node per name made loading slower
// per point the larger the level grew. The names are views: what they look
// at must outlive the map.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

template <typename Value>
class NameMap {
public:
    // The value of `name`; when the name is new, `make()` gives it first.
    // The reference holds until the next call.
    template <typename Make>
    Value& FindOrAdd(std::string_view name, Make make)
    {
        if (2 * (m_entries.size() + 1) > m_slots.size())
            Grow();
        const std::size_t hash = std::hash<std::string_view>{}(name);
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = hash & mask;
        for (; m_slots[i].entry != kEmpty; i = (i + 1) & mask) {
            Entry& entry = m_entries[m_slots[i].entry];
            if (m_slots[i].tag == Tag(hash) && entry.name == name)
                return entry.value;
        }
        m_slots[i] = {Tag(hash), static_cast<std::uint32_t>(m_entries.size())};
        m_entries.push_back({name, hash, make()});
        return m_entries.back().value;
    }

    // Room for `names` names without growing.
    void Reserve(std::size_t names)
    {
        m_entries.reserve(names);
        if (2 * names > m_slots.size())
            Rehash(std::bit_ceil(2 * names));
    }

private:
    struct Entry {
        std::string_view name;
        std::size_t hash;  // kept for growing without hashing again
        Value value;
    };
    struct Slot {
        std::uint32_t tag = 0;
        std::uint32_t entry = kEmpty;
    };

    static constexpr std::uint32_t kEmpty = ~0u;
    static constexpr std::size_t kFirstSlots = 64;  // a power of two
    static constexpr int kTagShift = 32;            // the slot index comes from the low bits

    static std::uint32_t Tag(std::size_t hash) { return static_cast<std::uint32_t>(hash >> kTagShift); }

    // Doubles the table, kept at most half full.
    void Grow() { Rehash(m_slots.empty() ? kFirstSlots : 2 * m_slots.size()); }

    void Rehash(std::size_t slots)
    {
        m_slots.assign(slots, Slot{});
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t e = 0; e < m_entries.size(); ++e) {
            std::size_t i = m_entries[e].hash & mask;
            while (m_slots[i].entry != kEmpty)
                i = (i + 1) & mask;
            m_slots[i] = {Tag(m_entries[e].hash), static_cast<std::uint32_t>(e)};
        }
    }

    std::vector<Entry> m_entries;
    std::vector<Slot> m_slots;
};
