// The world's drawing walk over its objects: every object once, in list order,
// objects a Render adds drawn too; and, where assertions are on (debug and
// sanitizer builds), a Render that removes an object stops the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actor/SceneObject.h"
#include "game/World.h"

namespace {

// Logs its name when drawn; may add an object at the end or delete another.
struct Drawn : CSceneObject {
    CWorld* world = nullptr;
    std::string name;
    std::vector<std::string>* log = nullptr;
    Drawn* adds = nullptr;
    CSceneObject* deletes = nullptr;
    void Render(const C3dMatrix&) override {
        log->push_back(name);
        if (adds) world->m_objects.push_back(adds);
        adds = nullptr;
        if (deletes) world->DeleteObject(deletes);
        deletes = nullptr;
    }
};

struct World {
    CWorld world;
    std::vector<std::string> log;
    std::vector<Drawn*> objects;
    explicit World(int count) {
        for (int i = 0; i < count; ++i) objects.push_back(Make(std::to_string(i)));
        for (Drawn* d : objects) world.m_objects.push_back(d);
    }
    ~World() { world.ClearObjects(); }
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    Drawn* Make(const std::string& name) {
        auto* d = new Drawn;
        d->world = &world;
        d->name = name;
        d->log = &log;
        return d;
    }
};

TEST(WorldDrawTest, EveryObjectOnceInOrderWithThoseARenderAdds) {
    World w(7);
    w.objects[1]->adds = w.Make("new");
    w.world.DrawObjects(C3dMatrix::kIdentity);
    EXPECT_EQ(w.log, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "new"}));
    // Outside the walk objects go as before.
    w.world.DeleteObject(w.objects[3]);
    w.log.clear();
    w.world.DrawObjects(C3dMatrix::kIdentity);
    EXPECT_EQ(w.log, (std::vector<std::string>{"0", "1", "2", "4", "5", "6", "new"}));
}

#if !defined(NDEBUG)
TEST(WorldDrawDeathTest, ARenderThatDeletesAnObjectStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            World w(6);
            w.objects[0]->deletes = w.objects[2];  // within the four the walk holds ahead
            w.world.DrawObjects(C3dMatrix::kIdentity);
        },
        "a Render removed a scene object");
}
#endif

}  // namespace
