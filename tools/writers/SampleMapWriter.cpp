#include "tools/writers/SampleMapWriter.h"

#include <cstdio>

#include "tools/writers/MapWriter.h"
#include "tools/writers/PictureWriter.h"
#include "tools/writers/RsmWriter.h"

namespace {

std::vector<std::uint8_t> Flat(std::uint32_t colour) {
    return WriteBmp24(16, 16, std::vector<std::uint32_t>(16 * 16, colour));
}

bool In(int v, int first, int last) { return v >= first && v <= last; }

// A box of side s standing on y = 0 (heights grow downward), one texture.
RsmWriteModel MakeCrate(const std::string& texture, float s) {
    RsmWriteModel m;
    m.textures = {texture};
    m.mainNode = "crate";
    m.shadeType = 1;
    RsmWriteNode n;
    n.name = "crate";
    n.textures = {0};
    for (int i = 0; i < 8; ++i)
        n.vertices.push_back({(i & 1) ? s : 0.0f, (i & 2) ? -s : 0.0f, (i & 4) ? s : 0.0f});
    n.texVertices = {{0xFFFFFFFF, 0, 0}, {0xFFFFFFFF, 1, 0}, {0xFFFFFFFF, 0, 1}, {0xFFFFFFFF, 1, 1}};
    const std::uint16_t quads[6][4] = {{0, 1, 2, 3}, {4, 6, 5, 7}, {0, 4, 1, 5}, {2, 3, 6, 7}, {0, 2, 4, 6}, {1, 5, 3, 7}};
    for (const auto& q : quads) {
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
    box.size[0] = box.size[1] = box.size[2] = s / 2;
    box.position[0] = box.position[2] = s / 2;
    box.position[1] = -s / 2;
    m.boxes.push_back(box);
    return m;
}

}  // namespace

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
    g.textures = {"sample_grass.bmp", "sample_stone.bmp"};
    GndWriteGround::Lightmap lm{};
    for (int i = 0; i < 64; ++i) lm[static_cast<std::size_t>(i)] = 255;
    for (int i = 64; i < 256; ++i) lm[static_cast<std::size_t>(i)] = 64;
    g.lightmaps = {lm};
    std::vector<GatWriteCell> attr(static_cast<std::size_t>(4 * w * h));
    for (int z = 0; z < h; ++z) {
        for (int x = 0; x < w; ++x) {
            const bool pond = In(x, kSamplePondFirst, kSamplePondLast) && In(z, kSamplePondFirst, kSamplePondLast);
            const bool block = In(x, kSampleBlockFirst, kSampleBlockLast) && In(z, kSampleBlockFirst, kSampleBlockLast);
            const float height = pond ? 10.0f : block ? -20.0f : 0.0f;
            GndWriteGround::Surface s;
            s.texture = block ? 1 : 0;
            g.surfaces.push_back(s);
            GndWriteGround::Cube c;
            for (float& v : c.height) v = height;
            c.top = static_cast<std::int32_t>(g.surfaces.size() - 1);
            g.cubes.push_back(c);
            for (int k = 0; k < 4; ++k) {
                GatWriteCell& a = attr[static_cast<std::size_t>((2 * z + k / 2) * 2 * w + 2 * x + k % 2)];
                for (float& v : a.height) v = height;
                a.type = block ? 1 : pond ? 3 : 0;
            }
        }
    }
    // Walls where the height changes toward x + 1 and z + 1.
    for (int z = 0; z < h; ++z)
        for (int x = 0; x < w; ++x) {
            GndWriteGround::Cube& c = g.cubes[static_cast<std::size_t>(z * w + x)];
            const auto wall = [&](const GndWriteGround::Cube& n) {
                if (n.height[0] == c.height[0]) return -1;
                GndWriteGround::Surface s;
                s.texture = 1;
                g.surfaces.push_back(s);
                return static_cast<std::int32_t>(g.surfaces.size() - 1);
            };
            if (z < h - 1) c.front = wall(g.cubes[static_cast<std::size_t>((z + 1) * w + x)]);
            if (x < w - 1) c.right = wall(g.cubes[static_cast<std::size_t>(z * w + x + 1)]);
        }
    out.files.emplace_back(out.gnd, WriteGnd(g));
    out.files.emplace_back(out.gat, WriteGat(2 * w, 2 * h, attr));

    RswWriteWorld world;
    world.ground = out.gnd;
    world.attr = out.gat;
    world.waterLevel = 5;
    world.waterType = 0;
    world.waveHeight = 0.5f;
    world.longitude = 45;
    world.latitude = 45;
    world.diffuse[0] = world.diffuse[1] = world.diffuse[2] = 1;
    world.ambient[0] = world.ambient[1] = world.ambient[2] = 0.5f;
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
        const float px = layout.models <= 3 ? (i == 0 ? 2.0f : i == 1 ? 12.0f : -14.0f) * zoom / 2
                                            : (static_cast<float>(col - w / 2) + 0.5f) * zoom;
        const float pz = layout.models <= 3 ? (i == 0 ? 0.0f : i == 1 ? -6.0f : 12.0f) * zoom / 2
                                            : (static_cast<float>(row - h / 2) + 0.5f) * zoom;
        o.model.position[0] = px;
        o.model.position[2] = pz;
        o.model.rotation[1] = static_cast<float>(i * 30);
        world.objects.push_back(o);
    }
    RswWriteWorld::Object light;
    light.type = 2;
    world.objects.push_back(light);
    out.files.emplace_back(out.rsw, WriteRsw(world));

    out.files.emplace_back("model\\sample_crate.rsm", WriteRsm(MakeCrate("sample_crate.bmp", 10)));
    out.files.emplace_back("model\\sample_tall.rsm", WriteRsm(MakeCrate("sample_crate.bmp", 16)));
    out.files.emplace_back("texture\\sample_grass.bmp", Flat(kSampleGrass));
    out.files.emplace_back("texture\\sample_stone.bmp", Flat(kSampleStone));
    out.files.emplace_back("texture\\sample_crate.bmp", Flat(kSampleCrate));
    const std::vector<std::uint8_t> water = WriteJpeg(16, 16, std::vector<std::uint32_t>(16 * 16, kSampleWater), 90);
    for (int frame = 0; frame < 32; ++frame) {
        char name[64];
        std::snprintf(name, sizeof name, "texture\\\xbf\xf6\xc5\xcd\\water0%02d.jpg", frame);
        out.files.emplace_back(name, water);
    }
    return out;
}
