/*
 * Builds a whole small map in memory: ground, walkability grid, world objects, box models,
 * textures and water frames, paired with their paths. MakeSampleMap first fills the cubes and the
 * finer grid from one height rule, then adds walls by comparing neighbouring cubes, and last
 * places the objects and writes the assets they name. The scenic layout adds hills, a second pool,
 * scenery, sound, a minimap and grained pictures; the plain one stays flat with single-colour
 * textures. Heights grow downward, so negative is up, and a ground cell is 10 world units wide
 * with the world's origin at the map's middle.
 */
#include "tools/writers/SampleMapWriter.h"

#include <cmath>
#include <cstdio>

#include "tools/writers/MapWriter.h"
#include "tools/writers/PictureWriter.h"
#include "tools/writers/RsmWriter.h"
#include "tools/writers/WaveWriter.h"

namespace {

std::vector<std::uint8_t> Flat(std::uint32_t colour) {
    return WriteBmp24(16, 16, std::vector<std::uint32_t>(16 * 16, colour));
}

bool In(int v, int first, int last) { return v >= first && v <= last; }

// A repeatable grain for the scenic pictures: 0 to 255 from a position.
int Grain(int x, int y, int seed) {
    // Unsigned arithmetic lets the products wrap without undefined behaviour, and the shifts mix
    // high bits into the low byte that is returned. The same position and seed give the same
    // grain, so the files come out alike on each run.
    std::uint32_t v = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(seed) * 83492791u;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    return static_cast<int>(v & 0xFF);
}

// Adds delta to the three colour channels and clamps them to 0-255, so a dark or bright colour
// cannot borrow from or carry into its neighbour. The result is opaque whatever alpha came in.
std::uint32_t Shade(std::uint32_t colour, int delta) {
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        int c = static_cast<int>((colour >> shift) & 0xFF) + delta;
        c = c < 0 ? 0 : c > 255 ? 255 : c;
        out |= static_cast<std::uint32_t>(c) << shift;
    }
    return out;
}

// A 64 x 64 ground picture: the colour with grain, and planks or stone
// joints when asked ('p' planks, 's' stones, 'g' grass tufts, 'n' none).
std::vector<std::uint8_t> Textured(std::uint32_t colour, char pattern, int seed) {
    const int n = 64;
    std::vector<std::uint32_t> px(n * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The grain shifts the brightness by -16 to 15.
            int d = (Grain(x, y, seed) - 128) / 8;
            // Dividing x by 2 and y by 3 gives a block of 2 x 3 pixels one shared grain value, so
            // tufts are small patches instead of single dots. Values 226 to 255 pass, about one
            // block in eight.
            if (pattern == 'g' && Grain(x / 2, y / 3, seed + 1) > 225) d += 28;
            // Planks are 16 rows high, and their end joints shift by 23 pixels from one to the
            // next: x = 0 in the first, 41 in the second, as 41 + 23 = 64.
            if (pattern == 'p' && (y % 16 == 0 || (x + (y / 16) * 23) % 64 == 0)) d -= 60;
            // Stones are 32 wide and 16 high, with odd courses moved by half a stone: joints at x
            // = 0 and 32, then at 16 and 48. Both sizes divide 64, so the joints continue across
            // repeated tiles.
            if (pattern == 's' && (y % 16 == 0 || (x + (y / 16 % 2) * 16) % 32 == 0)) d -= 50;
            px[static_cast<std::size_t>(y * n + x)] = Shade(colour, d);
        }
    return WriteBmp24(n, n, px);
}

// A rectangle of ground cells, both ends included.
struct CellArea {
    int x0, x1, z0, z1;
    // The margin widens the area by that many cells on all four sides; MakeSampleMap and Minimap
    // use 2 for the shore.
    bool Has(int x, int z, int margin = 0) const {
        return In(x, x0 - margin, x1 + margin) && In(z, z0 - margin, z1 + margin);
    }
    // How far a corner point lies outside, in cells (0 inside).
    float Away(float x, float z) const {
        // Cells first to last span the corner points first to last + 1, hence the + 1 on the far
        // side. For cells 4 to 8, point 9 is still 0 away and point 10 is 1 away.
        const auto away = [](float v, int first, int last) {
            return v < first ? first - v : v > last + 1 ? v - last - 1 : 0.0f;
        };
        // The larger of the two axis distances counts, so equal distances form square rings around
        // the area.
        return std::fmax(away(x, x0, x1), away(z, z0, z1));
    }
};
constexpr CellArea kPond = {kSamplePondFirst, kSamplePondLast, kSamplePondFirst, kSamplePondLast};
constexpr CellArea kBlock = {kSampleBlockFirst, kSampleBlockLast, kSampleBlockFirst, kSampleBlockLast};
// The scenic map's second pool, in sight of the camera's start over the middle.
CellArea Pool(int w, int h) { return {w / 2 - 8, w / 2 - 3, h / 2 - 2, h / 2 + 3}; }

// Ground relief at a cube corner (x, z) of the scenic map: rolling hills
// (negative is up) that fade out within four cells of the ponds and the block.
float Relief(float x, float z, int w, int h) {
    // The nearest of the three areas decides. At its edge the fade is 0 and the ground stays at
    // height 0, so the hills cannot change the step down to the water or up to the block.
    float fade = std::fmin(std::fmin(kPond.Away(x, z), kBlock.Away(x, z)), Pool(w, h).Away(x, z)) / 4.0f;
    fade = fade > 1 ? 1 : fade;
    // Within six cells of the map's border the ground climbs by up to 9 more units. Elsewhere the
    // hills rise 1 to 7 units at full fade, so the result is never positive.
    const float edge = std::fmin(std::fmin(x, z), std::fmin(w - x, h - z)) / 6.0f;
    return -fade * (4.0f + 3.0f * std::sin(x * 0.45f) * std::cos(z * 0.35f) + 9.0f * (edge < 1 ? 1 - edge : 0));
}

// A box of side s and the height given (s when 0) standing on y = 0
// (heights grow downward), one texture.
RsmWriteModel MakeCrate(const std::string& texture, float s, float tall = 0) {
    if (tall <= 0) tall = s;
    RsmWriteModel m;
    m.textures = {texture};
    m.mainNode = "crate";
    m.shadeType = 1;
    RsmWriteNode n;
    n.name = "crate";
    n.textures = {0};
    // The bits of the vertex number pick the corner: bit 0 the far x, bit 1 the top, bit 2 the far
    // z. Vertex 3 is therefore (s, -tall, 0). The quads below rely on this numbering.
    for (int i = 0; i < 8; ++i)
        n.vertices.push_back({(i & 1) ? s : 0.0f, (i & 2) ? -tall : 0.0f, (i & 4) ? s : 0.0f});
    n.texVertices = {{0xFFFFFFFF, 0, 0}, {0xFFFFFFFF, 1, 0}, {0xFFFFFFFF, 0, 1}, {0xFFFFFFFF, 1, 1}};
    const std::uint16_t quads[6][4] = {{0, 1, 2, 3}, {4, 6, 5, 7}, {0, 4, 1, 5}, {2, 3, 6, 7}, {0, 2, 4, 6}, {1, 5, 3, 7}};
    for (const auto& q : quads) {
        // The quad is split along the diagonal from q[1] to q[2]. The second triangle names its
        // texture corners 1, 3, 2 in the same order as its vertices, so the picture runs on across
        // the split. Both are two-sided, so the winding of the quads does not hide a face.
        RsmWriteNode::Face a, b;
        a.vertex[0] = q[0]; a.vertex[1] = q[1]; a.vertex[2] = q[2];
        b.vertex[0] = q[1]; b.vertex[1] = q[3]; b.vertex[2] = q[2];
        b.texVertex[0] = 1; b.texVertex[1] = 3; b.texVertex[2] = 2;
        a.twoSided = b.twoSided = 1;
        n.faces.push_back(a);
        n.faces.push_back(b);
    }
    m.nodes.push_back(n);
    RsmWriteModel::Box box;
    // Half the extents, with the middle as position: the hut of 24 x 14 gets sizes 12, 7, 12
    // around (12, -7, 12).
    box.size[0] = box.size[2] = s / 2;
    box.size[1] = tall / 2;
    box.position[0] = box.position[2] = s / 2;
    box.position[1] = -tall / 2;
    m.boxes.push_back(box);
    return m;
}

// One frame of the water: ripples drifting with the frame number.
std::vector<std::uint8_t> WaterFrame(int frame) {
    const int n = 64;
    std::vector<std::uint32_t> px(n * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // A frame advances the phase by 1/32 of a turn, so frame 31 leads back into frame 0.
            // The loop in MakeSampleMap must write 32 frames to match.
            const float phase = frame * 6.2831853f / 32.0f;
            // The factors fit nearly whole waves into 64 pixels (0.39 * 64 = 24.96, four turns
            // being 25.13), so neighbouring tiles almost meet. The sum lies between -2 and 2, a
            // shade of at most 44 either way.
            const float v = std::sin(x * 0.39f + phase) + std::sin(y * 0.29f - phase + x * 0.1f);
            px[static_cast<std::size_t>(y * n + x)] = Shade(0xFF2860C8, static_cast<int>(v * 22));
        }
    return WriteJpeg(n, n, px, 90);
}

// The minimap of the scenic map: 128 x 128, north up, the pond, its shore
// and the block in their ground colours.
std::vector<std::uint8_t> Minimap(int w, int h) {
    const int n = 128;
    std::vector<std::uint32_t> px(n * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Row 0 is the north edge, the highest z: with h = 64, y = 0 gives 127 * 64 / 128 = 63
            // and y = 127 gives 0.
            const int cx = x * w / n, cz = (n - 1 - y) * h / n;
            const bool pond = kPond.Has(cx, cz) || Pool(w, h).Has(cx, cz);
            const bool shore = kPond.Has(cx, cz, 2) || Pool(w, h).Has(cx, cz, 2);
            const bool block = kBlock.Has(cx, cz);
            // The order matters: the shore test also holds inside the ponds, so water must be
            // chosen before it.
            const std::uint32_t c = pond ? 0xFF2860C8 : block ? 0xFF8C8A84 : shore ? 0xFFB09868 : 0xFF3C8A34;
            px[static_cast<std::size_t>(y * n + x)] = Shade(c, (Grain(x, y, 7) - 128) / 16);
        }
    return WriteBmp24(n, n, px);
}

// A brook's murmur: a soft tone wavering over grainy noise.
std::vector<std::int16_t> MakeBrook(int rate, int milliseconds) {
    // The product is taken in size_t before the division: 11025 * 2000 / 1000 gives 22050 samples.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(rate) * milliseconds / 1000);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float tone = std::sin(t * 6.2831853f * (520 + 60 * std::sin(t * 7))) * 1800;
        // The tone reaches 1800 and the noise 1536, together far below the 16-bit limit, so the
        // cast cannot overflow.
        samples[i] = static_cast<std::int16_t>(tone + (Grain(static_cast<int>(i), 0, 9) - 128) * 12);
    }
    return samples;
}

// Around the middle, where the camera starts: pillars at the pool's
// corners, a hut, a ring of crates; three lights and the brook's sound.
void AddScenery(RswWriteWorld& world, int w, int h) {
    const float zoom = 10.0f;
    // Takes the spot in cells from the map's corner and turns it into world units from the middle.
    // Its height comes from Relief, so the object stands on the hill there; a spot inside the
    // ponds or the block would not fit, as their ground does not follow Relief.
    const auto place = [&](const char* name, const char* file, float cx, float cz, float turn) {
        RswWriteWorld::Object o;
        o.type = 1;
        o.model.name = name;
        o.model.file = file;
        o.model.position[0] = (cx - w / 2.0f) * zoom;
        o.model.position[2] = (cz - h / 2.0f) * zoom;
        o.model.position[1] = Relief(cx, cz, w, h);
        o.model.rotation[1] = turn;
        world.objects.push_back(o);
    };
    const CellArea pool = Pool(w, h);
    // Half a cell outside the pool's edges. At w = 64 the pool covers cells 24 to 29, so the
    // pillars stand at x = 23.5 and 30.5.
    const float x0 = pool.x0 - 0.5f, x1 = pool.x1 + 1.5f, z0 = pool.z0 - 0.5f, z1 = pool.z1 + 1.5f;
    place("pillar0", "sample_pillar.rsm", x0, z0, 0);
    place("pillar1", "sample_pillar.rsm", x1, z0, 0);
    place("pillar2", "sample_pillar.rsm", x0, z1, 0);
    place("pillar3", "sample_pillar.rsm", x1, z1, 0);
    place("hut", "sample_hut.rsm", w / 2.0f + 2, h / 2.0f - 6, 20);
    // Six boxes of two alternating sizes on a circle of radius 3.5 cells, 1.047 radians (a sixth
    // of a turn) apart.
    for (int i = 0; i < 6; ++i)
        place(("ring" + std::to_string(i)).c_str(), i % 2 ? "sample_tall.rsm" : "sample_crate.rsm",
              w / 2.0f + 6 + 3.5f * std::cos(i * 1.047f), h / 2.0f + 2 + 3.5f * std::sin(i * 1.047f), i * 25.0f);
    for (int i = 0; i < 3; ++i) {
        RswWriteWorld::Object light;
        light.type = 2;
        world.objects.push_back(light);
    }
    RswWriteWorld::Object sound;
    sound.type = 3;
    sound.sound.name = "brook";
    sound.sound.wave = "sample_stream.wav";
    // The + 1 takes in the last cell's full width: at w = 64 the middle is (24 + 29 + 1) / 2 = 27,
    // which gives -50.
    sound.sound.position[0] = ((pool.x0 + pool.x1 + 1) / 2.0f - w / 2.0f) * zoom;
    sound.sound.position[2] = ((pool.z0 + pool.z1 + 1) / 2.0f - h / 2.0f) * zoom;
    sound.sound.volume = 0.8f;
    sound.sound.range = 120;
    sound.sound.cycle = 2;
    world.objects.push_back(sound);
}

}  // namespace

// The layout must be more than 4 cells wide and high when it asks for models, because their
// scatter takes remainders by width - 4 and height - 4.
SampleMapFiles MakeSampleMap(const SampleMapLayout& layout) {
    SampleMapFiles out;
    const int w = layout.width, h = layout.height;
    const std::string base = layout.name;
    out.rsw = base + ".rsw";
    out.gnd = base + ".gnd";
    out.gat = base + ".gat";

    GndWriteGround g;
    g.width = w;
    g.height = h;
    // The order sets the numbers the surfaces use: 0 grass, 1 stone, 2 sand. Sand exists on the
    // scenic map alone, and so does the shore that picks it.
    g.textures = {"sample_grass.bmp", "sample_stone.bmp"};
    if (layout.scenic) g.textures.push_back("sample_sand.bmp");
    GndWriteGround::Lightmap lm{};
    for (int i = 0; i < 64; ++i) lm[static_cast<std::size_t>(i)] = 255;
    for (int i = 64; i < 256; ++i) lm[static_cast<std::size_t>(i)] = 64;
    g.lightmaps = {lm};
    // The walkability grid is twice as fine as the ground in both directions, so one cube covers
    // four of its cells.
    std::vector<GatWriteCell> attr(static_cast<std::size_t>(4 * w * h));
    for (int z = 0; z < h; ++z) {
        for (int x = 0; x < w; ++x) {
            const bool pond = kPond.Has(x, z) || (layout.scenic && Pool(w, h).Has(x, z));
            const bool block = kBlock.Has(x, z);
            const float height = pond ? 10.0f : block ? -20.0f : 0.0f;
            const bool shore = layout.scenic && !pond && (kPond.Has(x, z, 2) || Pool(w, h).Has(x, z, 2));
            // Corner k at (x + k % 2, z + k / 2); flat where the map is not scenic.
            const auto at = [&](float cx, float cz) {
                return layout.scenic && !pond && !block ? height + Relief(cx, cz, w, h) : height;
            };
            GndWriteGround::Surface s;
            s.texture = block ? 1 : shore ? 2 : 0;
            g.surfaces.push_back(s);
            GndWriteGround::Cube c;
            for (int k = 0; k < 4; ++k) c.height[k] = at(static_cast<float>(x + k % 2), static_cast<float>(z + k / 2));
            // Tops are pushed one per cube before any wall, so a cube's top has the cube's own
            // number, z * w + x.
            c.top = static_cast<std::int32_t>(g.surfaces.size() - 1);
            g.cubes.push_back(c);
            for (int k = 0; k < 4; ++k) {
                // k % 2 picks the column and k / 2 the row inside the cube: with w = 10, x = 3, z
                // = 1 and k = 3 the index is 3 * 20 + 7 = 67.
                GatWriteCell& a = attr[static_cast<std::size_t>((2 * z + k / 2) * 2 * w + 2 * x + k % 2)];
                for (int corner = 0; corner < 4; ++corner)
                    a.height[corner] = at(x + (k % 2 + corner % 2) * 0.5f, z + (k / 2 + corner / 2) * 0.5f);
                // Nobody wades into the scenic map's ponds, under their surface; the plain map's pond stays
                // walkable ground under water for the tests that walk and pick over it.
                a.type = block || (pond && layout.scenic) ? 1 : pond ? 3 : 0;
            }
        }
    }
    // Walls where the height changes toward x + 1 and z + 1.
    for (int z = 0; z < h; ++z)
        for (int x = 0; x < w; ++x) {
            // Walls need a second pass, since a cube is compared with neighbours that come later
            // in the list. The reference stays valid because the pass adds surfaces but no cubes.
            GndWriteGround::Cube& c = g.cubes[static_cast<std::size_t>(z * w + x)];
            // A wall where the shared edge does not meet: corners (a, b) of
            // this cube against (na, nb) of the neighbour.
            const auto wall = [&](const GndWriteGround::Cube& n, int a, int b, int na, int nb) {
                // Exact comparison works because neighbours compute a shared corner from the same
                // coordinates. Slopes therefore meet without a wall, while the drop from 0 to the
                // pond's 10 gets one.
                if (n.height[na] == c.height[a] && n.height[nb] == c.height[b]) return -1;
                GndWriteGround::Surface s;
                s.texture = 1;
                g.surfaces.push_back(s);
                return static_cast<std::int32_t>(g.surfaces.size() - 1);
            };
            // Corners 2 and 3 lie on the z + 1 edge and meet the next cube's 0 and 1; toward x +
            // 1, corners 1 and 3 meet 0 and 2. The last row and column have no neighbour to
            // compare with.
            if (z < h - 1) c.front = wall(g.cubes[static_cast<std::size_t>((z + 1) * w + x)], 2, 3, 0, 1);
            if (x < w - 1) c.right = wall(g.cubes[static_cast<std::size_t>(z * w + x + 1)], 1, 3, 0, 2);
        }
    out.files.emplace_back(out.gnd, WriteGnd(g));
    out.files.emplace_back(out.gat, WriteGat(2 * w, 2 * h, attr));

    RswWriteWorld world;
    world.ground = out.gnd;
    world.attr = out.gat;
    // Between the flat ground at 0 and the pond floor at 10, so water covers the ponds and leaves
    // the land dry.
    world.waterLevel = 5;
    world.waterType = 0;
    world.waveHeight = 0.5f;
    world.longitude = 45;
    world.latitude = 45;
    world.diffuse[0] = world.diffuse[1] = world.diffuse[2] = 1;
    world.ambient[0] = world.ambient[1] = world.ambient[2] = 0.5f;
    // Half the map at 10 units a cell: a width of 64 runs from -320 to 320.
    world.bounds[0] = -w * 5;
    world.bounds[1] = w * 5;
    world.bounds[2] = -h * 5;
    world.bounds[3] = h * 5;
    world.minor = 9;
    world.major = 1;
    const float zoom = 10.0f;
    for (int i = 0; i < layout.models; ++i) {
        RswWriteWorld::Object o;
        o.type = 1;
        o.model.name = "crate" + std::to_string(i);
        o.model.file = i % 2 ? "sample_tall.rsm" : "sample_crate.rsm";
        // Near the centre first, then out toward the corners.
        const int col = (i * 7) % (w - 4) + 2, row = (i * 13 + i / (w - 4)) % (h - 4) + 2;
        // Up to three models take fixed spots: x = 10, 60, -70 with z = 0, -30, 60. A larger
        // number is scattered over cell middles at least two cells from the border; at w = 64,
        // column 2 gives (2 - 32 + 0.5) * 10 = -295.
        const float px = layout.models <= 3 ? (i == 0 ? 2.0f : i == 1 ? 12.0f : -14.0f) * zoom / 2
                                            : (static_cast<float>(col - w / 2) + 0.5f) * zoom;
        const float pz = layout.models <= 3 ? (i == 0 ? 0.0f : i == 1 ? -6.0f : 12.0f) * zoom / 2
                                            : (static_cast<float>(row - h / 2) + 0.5f) * zoom;
        o.model.position[0] = px;
        o.model.position[2] = pz;
        o.model.rotation[1] = static_cast<float>(i * 30);
        world.objects.push_back(o);
    }
    if (layout.scenic) AddScenery(world, w, h);
    RswWriteWorld::Object light;
    light.type = 2;
    world.objects.push_back(light);
    out.files.emplace_back(out.rsw, WriteRsw(world));

    out.files.emplace_back("model\\sample_crate.rsm", WriteRsm(MakeCrate("sample_crate.bmp", 10)));
    // With no height given MakeCrate builds a cube, so this one is larger on all sides, not just
    // taller.
    out.files.emplace_back("model\\sample_tall.rsm", WriteRsm(MakeCrate("sample_crate.bmp", 16)));
    if (layout.scenic) {
        out.files.emplace_back("model\\sample_pillar.rsm", WriteRsm(MakeCrate("sample_pillar.bmp", 6, 34)));
        out.files.emplace_back("model\\sample_hut.rsm", WriteRsm(MakeCrate("sample_hut.bmp", 24, 14)));
        out.files.emplace_back("texture\\sample_grass.bmp", Textured(0xFF3C8A34, 'g', 1));
        out.files.emplace_back("texture\\sample_stone.bmp", Textured(0xFF8C8A84, 's', 2));
        out.files.emplace_back("texture\\sample_sand.bmp", Textured(0xFFB09868, 'n', 3));
        out.files.emplace_back("texture\\sample_crate.bmp", Textured(0xFFA06A34, 'p', 4));
        out.files.emplace_back("texture\\sample_pillar.bmp", Textured(0xFFB8B4A8, 's', 5));
        out.files.emplace_back("texture\\sample_hut.bmp", Textured(0xFF8A5A3A, 'p', 6));
        out.files.emplace_back("wav\\sample_stream.wav", WritePcmWave(11025, 1, 16, MakeBrook(11025, 2000)));
        // Carries the map's own name, while the other pictures have fixed names shared by any
        // layout.
        out.files.emplace_back("texture\\유저인터페이스\\map\\" + base + ".bmp", Minimap(w, h));
    } else {
        out.files.emplace_back("texture\\sample_grass.bmp", Flat(kSampleGrass));
        out.files.emplace_back("texture\\sample_stone.bmp", Flat(kSampleStone));
        out.files.emplace_back("texture\\sample_crate.bmp", Flat(kSampleCrate));
    }
    for (int frame = 0; frame < 32; ++frame) {
        char name[64];
        // Gives water000.jpg to water031.jpg, the digit after "water" being the same 0 as
        // waterType.
        std::snprintf(name, sizeof name, "texture\\\xbf\xf6\xc5\xcd\\water0%02d.jpg", frame);
        const std::vector<std::uint32_t> flat(16 * 16, kSampleWater);
        out.files.emplace_back(name, layout.scenic ? WaterFrame(frame) : WriteJpeg(16, 16, flat, 90));
    }
    return out;
}
