// The world's loop over its objects: each object once, in list order, with
// steps that delete objects further on, add objects at the end and end
// themselves; and the objects it asks to fetch their step's data first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actor/SceneObject.h"
#include "game/World.h"

namespace {

// Logs its name when stepped; may end, delete other objects of the world or add one.
struct Step : CSceneObject {
    CWorld* world = nullptr;
    std::string name;
    std::vector<std::string>* log = nullptr;
    bool keep = true;
    std::vector<CSceneObject*> deletes;
    Step* adds = nullptr;
    bool OnProcess() override {
        log->push_back(name);
        for (CSceneObject* o : deletes) world->DeleteObject(o);
        deletes.clear();
        if (adds) world->m_objects.push_back(adds);
        adds = nullptr;
        return keep;
    }
};

struct Case {
    const char* what;
    int objects;
    int stepper;                 // the object whose step does the work
    std::vector<int> deletes;    // objects it deletes
    bool adds;                   // it adds one object at the end
    bool ends;                   // it ends itself
    std::vector<std::string> first, second;  // the steps of two passes
};

TEST(WorldProcessTest, EachObjectOnceInOrderWhateverTheStepsDo) {
    const Case cases[] = {
        {"plain", 3, 0, {}, false, false, {"0", "1", "2"}, {"0", "1", "2"}},
        {"ends itself", 3, 1, {}, false, true, {"0", "1", "2"}, {"0", "2"}},
        {"deletes the next", 4, 0, {1}, false, false, {"0", "2", "3"}, {"0", "2", "3"}},
        {"deletes within the fetched stretch", 12, 2, {3, 5, 6, 9}, false, false,
         {"0", "1", "2", "4", "7", "8", "10", "11"}, {"0", "1", "2", "4", "7", "8", "10", "11"}},
        {"deletes the last", 10, 0, {9}, false, false, {"0", "1", "2", "3", "4", "5", "6", "7", "8"},
         {"0", "1", "2", "3", "4", "5", "6", "7", "8"}},
        {"deletes an earlier one", 4, 2, {0}, false, false, {"0", "1", "2", "3"}, {"1", "2", "3"}},
        {"adds at the end", 3, 2, {}, true, false, {"0", "1", "2", "new"}, {"0", "1", "2", "new"}},
        {"adds and ends", 2, 1, {}, true, true, {"0", "1", "new"}, {"0", "new"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWorld world;
        std::vector<std::string> log;
        std::vector<Step*> steps;
        for (int i = 0; i < c.objects; ++i) {
            auto* s = new Step;
            s->world = &world;
            s->name = std::to_string(i);
            s->log = &log;
            steps.push_back(s);
            world.m_objects.push_back(s);
        }
        Step* worker = steps[static_cast<std::size_t>(c.stepper)];
        for (int d : c.deletes) worker->deletes.push_back(steps[static_cast<std::size_t>(d)]);
        if (c.adds) {
            worker->adds = new Step;
            worker->adds->world = &world;
            worker->adds->name = "new";
            worker->adds->log = &log;
        }
        worker->keep = !c.ends;
        world.Process();
        EXPECT_EQ(log, c.first);
        log.clear();
        world.Process();
        EXPECT_EQ(log, c.second);
        world.ClearObjects();
    }
}

// Logs the fetches the loop asks of it as well.
struct FetchingStep : Step {
    void PrefetchStep(int stage) const override { log->push_back("fetch " + std::to_string(stage) + " " + name); }
};

// Before each step the object two places on fetches its first stage and the
// next one its second; one deleted by a step is asked nothing after.
TEST(WorldProcessTest, ObjectsAheadFetchTheirStagesBeforeEachStep) {
    const struct {
        const char* what;
        int objects;
        std::vector<int> deletedByOne;
        std::vector<std::string> log;
    } cases[] = {
        {"plain", 4, {}, {"fetch 1 1", "fetch 0 2", "0", "fetch 1 2", "fetch 0 3", "1", "fetch 1 3", "2", "3"}},
        {"the next one deleted", 5, {2},
         {"fetch 1 1", "fetch 0 2", "0", "fetch 1 2", "fetch 0 3", "1", "fetch 1 4", "3", "4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CWorld world;
        std::vector<std::string> log;
        std::vector<FetchingStep*> steps;
        for (int i = 0; i < c.objects; ++i) {
            auto* s = new FetchingStep;
            s->world = &world;
            s->name = std::to_string(i);
            s->log = &log;
            steps.push_back(s);
            world.m_objects.push_back(s);
        }
        for (int d : c.deletedByOne) steps[1]->deletes.push_back(steps[static_cast<std::size_t>(d)]);
        world.Process();
        EXPECT_EQ(log, c.log);
        world.ClearObjects();
    }
}

}  // namespace
