// Reading a polygon's mapping back off its texture coordinates, both from
// coordinates that completion laid out and from hand-set ones.
#include "PolygonStreamFixture.h"

namespace {

// Counts and sizes inferred from floating-point coordinates are compared within this tolerance,
// not exactly.
constexpr double kTol = 1e-9;

class MappingInferenceTest : public PolygonStreamFixture {
protected:
    // A 256 x 128 rectangle in plane XY, its coordinates given per corner.
    int AddRectangle(std::initializer_list<std::pair<double, double>> uvs)
    {
        // The polygon's own flags are indexed at first - 1, the slot before its first point, as
        // the textured mark below shows.
        const int first = AddClosedPolygon({{0, 0, 0}, {256, 0, 0}, {256, 128, 0}, {0, 128, 0}});
        int slot = first;
        // Each pair goes to the next slot from first, so the pairs follow the corner order (0,0),
        // (256,0), (256,128), (0,128).
        for (const auto& [u, v] : uvs) {
            g_PointTexU[slot] = u;
            g_PointTexV[slot] = v;
            ++slot;
        }
        // The polygon is marked textured without FinishPolygon, so its coordinates stay exactly as
        // given and are not laid out.
        g_PolygonTextured[first - 1] = 1;
        return first;
    }
};

TEST_F(MappingInferenceTest, CompletedMappingsReadBack)
{
    // first and second are compared as counts for REPLICATE_BY_COUNT, as block sizes for
    // REPLICATE_BY_SIZE, and not at all for other replications.
    struct Case {
        const char* name;
        TextureMapping mapping;
        int replication;
        double first, second;  // counts, or block sizes
    };
    const auto mapping = [](int replication, double across, double down, double width, double height) {
        TextureMapping m;
        m.Replication = replication;
        m.CountAcross = across, m.CountDown = down, m.BlockWidth = width, m.BlockHeight = height;
        return m;
    };
    // Both flips set to -1 do not change the counts read back, which stay 3 and 2.
    TextureMapping flipped = mapping(REPLICATE_BY_COUNT, 3, 2, 1, 1);
    flipped.FlipHorizontal = flipped.FlipVertical = -1;
    const Case cases[] = {
        {"stretched", mapping(REPLICATE_NONE, 5, 5, 5, 5), REPLICATE_NONE, 0, 0},
        {"counts 3 x 2", mapping(REPLICATE_BY_COUNT, 3, 2, 1, 1), REPLICATE_BY_COUNT, 3, 2},
        {"counts 2 x 1", mapping(REPLICATE_BY_COUNT, 2, 1, 1, 1), REPLICATE_BY_COUNT, 2, 1},
        {"flipped counts", flipped, REPLICATE_BY_COUNT, 3, 2},
        {"blocks 100 x 100", mapping(REPLICATE_BY_SIZE, 1, 1, 100, 100), REPLICATE_BY_SIZE, 100, 100},
    };
    for (const Case& c : cases) {
        ResetDrawingState();
        g_CurrentTexture = kTextureBmp;
        g_TextureMapping = c.mapping;
        const int first = AddClosedPolygon({{0, 0, 0}, {256, 0, 0}, {256, 128, 0}, {0, 128, 0}});
        dlg->FinishPolygon();

        // The mapping is cleared before inference, so whatever it holds afterwards can only have
        // been read from the coordinates completion wrote.
        g_TextureMapping = TextureMapping{};
        // g_MappingPolygonStart takes the polygon's slot, first - 1, not the slot of its first
        // point.
        g_MappingPolygonStart = first - 1;
        dlg->InferTextureMapping();

        EXPECT_EQ(g_TextureMapping.Replication, c.replication) << c.name;
        if (c.replication == REPLICATE_BY_COUNT) {
            EXPECT_NEAR(g_TextureMapping.CountAcross, c.first, kTol) << c.name;
            EXPECT_NEAR(g_TextureMapping.CountDown, c.second, kTol) << c.name;
        }
        if (c.replication == REPLICATE_BY_SIZE) {
            EXPECT_NEAR(g_TextureMapping.BlockWidth, c.first, kTol) << c.name;
            EXPECT_NEAR(g_TextureMapping.BlockHeight, c.second, kTol) << c.name;
        }
        // The same values are expected in every case, so the case's mapping reaches
        // g_SavedTextureMapping neither through completion nor through inference.
        EXPECT_EQ(g_SavedTextureMapping.Replication, REPLICATE_NONE) << c.name << ": the previous mapping is kept";
        EXPECT_EQ(g_SavedTextureMapping.CountAcross, 2.0) << c.name;
    }
}

TEST_F(MappingInferenceTest, CoordinatesThatFitNoReplicationAreUndeterminedAndStayAsTheyWere)
{
    struct Case {
        const char* name;
        std::pair<double, double> a, b, c, d;
    };
    const Case cases[] = {
        {"u up to 1, v up to 1.5", {0, 0}, {1, 0}, {1, 1.5}, {0, 1.5}},
        {"both minima off zero", {0.5, 0.5}, {2.5, 0.5}, {2.5, 1.7}, {0.5, 1.7}},
        {"u all zero", {0, 0}, {0, 0}, {0, 1.5}, {0, 1.5}},
    };
    for (const Case& c : cases) {
        ResetDrawingState();
        // A sentinel block width: an undetermined result leaves the other fields of the mapping
        // untouched.
        g_TextureMapping.BlockWidth = 77.0;
        const int first = AddRectangle({c.a, c.b, c.c, c.d});
        // Where a.first is 0 this stores -0.0, which compares equal to 0, so only the "both minima
        // off zero" case holds a truly negative value.
        g_PointTexU[first] = -c.a.first;  // read as magnitudes, never written back
        g_MappingPolygonStart = first - 1;

        dlg->InferTextureMapping();

        EXPECT_EQ(g_TextureMapping.Replication, REPLICATE_UNDETERMINED) << c.name;
        EXPECT_EQ(g_TextureMapping.BlockWidth, 77.0) << c.name;
        EXPECT_EQ(g_PointTexU[first], -c.a.first) << c.name;
    }
}

TEST_F(MappingInferenceTest, NegativeCoordinatesReadAsTheirMagnitudes)
{
    // The magnitudes 3 and 2 of these coordinates give 3 blocks across and 2 down.
    const int first = AddRectangle({{0, 0}, {-3, 0}, {-3, 2}, {0, 2}});
    g_MappingPolygonStart = first - 1;

    dlg->InferTextureMapping();

    EXPECT_EQ(g_TextureMapping.Replication, REPLICATE_BY_COUNT);
    EXPECT_EQ(g_TextureMapping.CountAcross, 3.0);
    EXPECT_EQ(g_TextureMapping.CountDown, 2.0);
    // Inference reads this coordinate as 3 but leaves the stored -3 in place.
    EXPECT_EQ(g_PointTexU[first + 1], -3.0);
}

}  // namespace
