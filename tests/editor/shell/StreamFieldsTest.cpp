// Every field of the point stream, walked from its one list: a value put in a
// slot travels with the slot through each way the stream moves, swaps, clears,
// copies and saves it, and no field takes another's value on the way.
#include "PolygonStreamFixture.h"

#include "documents/DocumentFile.h"
#include "documents/DocumentImage.h"
#include "documents/DocumentModel.h"
#include "documents/TextFormat.h"
#include "shell/PointStream.h"

#include <string>
#include <type_traits>

namespace {

// Images no polygon ever draws: only their addresses travel.
AUX_RGBImageRec g_FieldImages[2][64];

// Value `side` (0 or 1) of field number k, held by no other field or side.
template <class T>
T Distinct(int k, int side)
{
    const int n = 2 * k + side;
    if constexpr (std::is_same_v<T, double>)
        return 0.5 + n;
    else if constexpr (std::is_same_v<T, std::string>)
        return "texture" + std::to_string(n);
    else if constexpr (std::is_pointer_v<T>)
        return &g_FieldImages[side][k];
    else
        return static_cast<T>(100 + n);
}

// Calls check(field, k) for every field, k numbering them.
template <class Check>
void ForEachNumberedField(Check&& check)
{
    int k = 0;
    ForEachStreamField([&](const auto& f) { check(f, k++); });
}

bool AnyPlace(StreamFieldPlace) { return true; }
bool IsPoint(StreamFieldPlace place) { return place == StreamFieldPlace::Point; }
bool IsNotPoint(StreamFieldPlace place) { return place != StreamFieldPlace::Point; }
bool IsMark(StreamFieldPlace place) { return place == StreamFieldPlace::Mark; }

class StreamFieldsTest : public PolygonStreamFixture {
protected:
    void TearDown() override
    {
        for (int slot = 0; slot < kTouchedSlots; ++slot)
            ClearVacatedSlot(slot, 0);
        g_ClipboardCount = 0;
        g_KeepSelection = 0;
        g_ModelBusy = 0;
        PolygonStreamFixture::TearDown();
    }
};

constexpr int kFrom = 3;
constexpr int kTo = 9;

enum class Effect { Move, Swap, Clear };

struct SlotCase {
    const char* name;
    void (*apply)();
    Effect effect;
    bool (*affects)(StreamFieldPlace);  // the fields the operation touches
};

const SlotCase kSlotCases[] = {
    {"whole slot moved", [] { MoveWholeSlot(kFrom, kTo, 0); }, Effect::Move, AnyPlace},
    {"point fields moved", [] { MovePointFields(kFrom, kTo); }, Effect::Move, IsPoint},
    {"polygon fields moved", [] { MovePolygonFields(kFrom, kTo); }, Effect::Move, IsNotPoint},
    {"point fields swapped", [] { SwapPointFields(kFrom, kTo); }, Effect::Swap, IsPoint},
    {"mark slots swapped", [] { SwapMarkSlots(kFrom, kTo); }, Effect::Swap, IsMark},
    {"slot vacated", [] { ClearVacatedSlot(kTo, kNoLightmap); }, Effect::Clear, AnyPlace},
    {"polygon attributes cleared", [] { ClearPolygonAttributes(kTo, kNoLightmap); }, Effect::Clear, IsNotPoint},
};

TEST_F(StreamFieldsTest, EveryFieldTravelsWithItsSlot)
{
    for (const SlotCase& c : kSlotCases) {
        ForEachNumberedField([](const auto& f, int k) {
            using T = std::remove_pointer_t<decltype(f.slots)>;
            f.slots[kFrom] = Distinct<T>(k, 0);
            f.slots[kTo] = Distinct<T>(k, 1);
        });

        c.apply();

        ForEachNumberedField([&c](const auto& f, int k) {
            using T = std::remove_pointer_t<decltype(f.slots)>;
            const T from = Distinct<T>(k, 0), to = Distinct<T>(k, 1);
            const bool touched = c.affects(f.place);
            switch (c.effect) {
            case Effect::Move:
                EXPECT_EQ(f.slots[kTo], touched ? from : to) << c.name << ": " << f.name;
                EXPECT_EQ(f.slots[kFrom], from) << c.name << ": " << f.name;
                break;
            case Effect::Swap:
                EXPECT_EQ(f.slots[kTo], touched ? from : to) << c.name << ": " << f.name;
                EXPECT_EQ(f.slots[kFrom], touched ? to : from) << c.name << ": " << f.name;
                break;
            case Effect::Clear:
                EXPECT_EQ(f.slots[kTo], touched ? f.vacant : to) << c.name << ": " << f.name;
                break;
            }
        });
    }
}

TEST_F(StreamFieldsTest, PasteCarriesWhatTheClipboardHoldsAndStartsTheRestAfresh)
{
    // The triangle's first point carries its own values at slot 1 and those
    // of its polygon and marks at the attribute slot 0; the copy of the
    // polygon lands at 5..8 with its attribute slot 4.
    const int first = AddClosedPolygon({{-2, -5, 1}, {4, 3, 1}, {0, 0, 7}});
    constexpr int kPoint = 1;
    constexpr int kPasted = kPoint + 4;
    auto slotOf = [](StreamFieldPlace place, int point) { return IsPoint(place) ? point : point - 1; };
    ForEachNumberedField([&](const auto& f, int k) {
        using T = std::remove_pointer_t<decltype(f.slots)>;
        f.slots[slotOf(f.place, kPoint)] = Distinct<T>(k, 0);
    });
    SelectPolygon(first);
    dlg->OnCopy();
    // An extrusion's paste keeps the points where they were copied, view offsets included.
    g_KeepSelection = 1;
    g_ModelBusy = 1;

    dlg->OnPaste();

    ASSERT_EQ(g_PointCount, 8);
    ForEachNumberedField([&](const auto& f, int k) {
        using T = std::remove_pointer_t<decltype(f.slots)>;
        const T pasted = f.slots[slotOf(f.place, kPasted)];
        if constexpr (std::is_same_v<T, int>) {
            if (f.slots == g_PolygonSelected) {
                EXPECT_EQ(pasted, MARK_SELECTED) << "the pasted block is selected";
                return;
            }
        }
        if (f.clipboard)
            EXPECT_EQ(pasted, Distinct<T>(k, 0)) << f.name << " is carried";
        else
            EXPECT_EQ(pasted, f.vacant) << f.name << " starts afresh";
    });
}

// The documents of the kinds that store the most: a project keeps its
// polygons' lighting and hiding, a controlled object its points' joints.
bool KindStores(int kind, StreamFieldStored stored)
{
    switch (stored) {
    case StreamFieldStored::Always: return true;
    case StreamFieldStored::JointKinds: return KindPointsHaveJoint(kind);
    case StreamFieldStored::MarkedKinds: return KindPointsHaveMarks(kind);
    case StreamFieldStored::Never: break;
    }
    return false;
}

// A value a document can hold: the integer fields are flags and a joint
// number, so they take 1; the others stay distinct.
template <class T>
T Storable(int k)
{
    if constexpr (std::is_same_v<T, int>)
        return 1;
    else
        return Distinct<T>(k, 0);
}

class StreamFieldsDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { ClearDocumentModel(ClearFor::New); }
    void TearDown() override { ClearDocumentModel(ClearFor::New); }
};

TEST_F(StreamFieldsDocumentTest, EveryStoredFieldComesBackFromTheFile)
{
    // Point 2's own values at slot 2, its polygon's and marks' at slot 1; the
    // stream ends with a closing point so that both are written.
    constexpr int kPoint = 2;
    constexpr int kStreamPoints = 4;
    const int kKinds[] = {DOC_PROJECT, DOC_CONTROLLED_OBJECT};
    for (const int kind : kKinds) {
        ClearDocumentModel(ClearFor::New);
        for (int slot = 0; slot <= kStreamPoints; ++slot)
            ClearVacatedSlot(slot, kNoLightmap);
        g_PointCount = kStreamPoints;
        g_PolygonEnd[kStreamPoints] = 1;
        ForEachNumberedField([&](const auto& f, int k) {
            using T = std::remove_pointer_t<decltype(f.slots)>;
            if (KindStores(kind, f.stored))
                f.slots[IsPoint(f.place) ? kPoint : kPoint - 1] = Storable<T>(k);
        });
        std::string bytes;
        TextWriter writer(bytes);
        WriteDocument(kind, writer);

        DocumentImage image;
        std::string error;
        ASSERT_TRUE(ParseDocument(bytes, kind, image, error)) << error;
        ClearDocumentModel(ClearFor::Open);
        // Nothing of the written values may survive but through the file.
        for (int slot = 0; slot <= kStreamPoints; ++slot)
            ClearVacatedSlot(slot, kNoLightmap);
        StoreDocumentImage(image);

        ForEachNumberedField([&](const auto& f, int k) {
            using T = std::remove_pointer_t<decltype(f.slots)>;
            if (!KindStores(kind, f.stored))
                return;
            EXPECT_EQ(f.slots[IsPoint(f.place) ? kPoint : kPoint - 1], Storable<T>(k)) << "kind " << kind << ": " << f.name;
        });
    }
}

}  // namespace
