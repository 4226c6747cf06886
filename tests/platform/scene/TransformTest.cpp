// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
// World values kept between reads stay those composed afresh through the
// parents, whatever changed in between: local values anywhere above, a new
// parent with or without keeping the world place, deactivation, and pooled
// objects going back to their pool and out again.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/EngineFixture.h"
#include "platform/engine/ObjectPool.h"

namespace dravel::platform::testing {
namespace {

// The world matrix folded from the local values up to the root, nothing kept.
glm::mat4 Recomposed(const GameObject& go) {
    glm::mat4 m = go.GetTransform().LocalMatrix();
    for (const GameObject* p = go.Parent(); p != nullptr; p = p->Parent()) {
        // Parents multiply from the left, so leaf under mid under root gives root * mid * leaf.
        // The other order would apply the outermost transform first.
        m = p->GetTransform().LocalMatrix() * m;
    }
    return m;
}

// Multiplies the local scales component by component and leaves rotation out, which is what
// LossyScale is compared with.
glm::vec3 RecomposedScale(const GameObject& go) {
    glm::vec3 s(1.0f);
    for (const GameObject* p = &go; p != nullptr; p = p->Parent())
        s *= p->GetTransform().LocalScale();
    return s;
}

void ExpectNear(glm::vec3 a, glm::vec3 b, const std::string& what) {
    // The tolerance is absolute and applies to each component, to allow for rounding that differs
    // between kept and refolded values.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-4f) << what << " [" << i << "]";
}

// Builds two small branches and checks each object's world values against a fresh fold. The
// members are initialised in the order they are declared, so a parent must stand above its
// children and all must come last. They are public because the changes below reach them from
// outside the class.
class Transform_ : public EngineTest {
  public:
    // root / mid / leaf, and a second branch other / side.
    GameObject& root = Make("Root");
    GameObject& mid = Make("Mid", &root);
    GameObject& leaf = Make("Leaf", &mid);
    GameObject& other = Make("Other");
    GameObject& side = Make("Side", &other);
    std::vector<GameObject*> all{&root, &mid, &leaf, &other, &side};

    void SetUp() override {
        root.GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
        mid.GetTransform().SetLocalPosition({0.0f, 0.5f, 3.0f});
        mid.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        leaf.GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f});
        other.GetTransform().SetLocalScale({2.0f, 1.0f, 2.0f});
        side.GetTransform().SetLocalPosition({-1.0f, 0.0f, 1.0f});
    }

    // Reads every world value and checks it against one composed afresh.
    void ExpectAllComposed(const std::string& after) {
        // The reads also leave every world value freshly kept, so the next change meets values
        // that it has to outdate.
        for (GameObject* go : all) {
            const std::string what = after + ": " + go->Name();
            const Transform& t = go->GetTransform();
            const glm::mat4 expected = Recomposed(*go);
            // Matrices are stored by column: column 3 holds the translation and column 2 the local
            // z axis, still scaled.
            ExpectNear(t.Position(), glm::vec3(expected[3]), what + " position");
            ExpectNear(t.TransformPoint({0.0f, 0.0f, 1.0f}),
                       glm::vec3(expected * glm::vec4(0.0f, 0.0f, 1.0f, 1.0f)), what + " point");
            // Dividing by the z scale gives a unit vector only because the scales here are equal
            // in x and z and the turns are about y. A child turned under unequal x and z scales
            // would need a real normalisation.
            ExpectNear(t.Forward(), glm::vec3(expected[2]) / RecomposedScale(*go).z,
                       what + " forward");
            ExpectNear(t.LossyScale(), RecomposedScale(*go), what + " scale");
        }
    }
};

struct Change {
    std::string name;
    std::function<void(Transform_&)> apply;
};

TEST_F(Transform_, WorldValuesFollowEveryChangeAfterTheyWereRead) {
    // The changes build on one another in this order. Moving mid back, for one, needs the earlier
    // move under side, so an entry cannot be reordered or dropped without changing what later ones
    // test.
    const std::vector<Change> changes{
        {"root moves",
         [](Transform_& t) {
             t.root.GetTransform().SetLocalPosition({-4, 0, 1});
         }},
        {"root turns and grows",
         [](Transform_& t) {
             t.root.GetTransform().SetLocalEulerAngles({0, 30, 0});
             t.root.GetTransform().SetLocalScale({1.5f, 1.0f, 1.5f});
         }},
        {"only mid read, then root moves",
         [](Transform_& t) {
             // Leaves mid freshly read while leaf below it is still out of date. The move of root
             // must then reach both, whichever state each is in.
             t.mid.GetTransform().SetLocalPosition({1, 0, 1});
             (void)t.mid.GetTransform().Position();
             t.root.GetTransform().Translate({0, 0, 5});
         }},
        {"only positions read, then root turns",
         [](Transform_& t) {
             for (GameObject* go : t.all) (void)go->GetTransform().Position();
             t.root.GetTransform().SetLocalEulerAngles({0, -60, 0});
         }},
        {"mid moves to the other branch, local kept",
         [](Transform_& t) { t.mid.SetParent(&t.side, false); }},
        {"mid moves back, world kept",
         [](Transform_& t) {
             // The leaf stands away from mid, so it keeps its place only if mid's world rotation
             // and scale survive the new parent along with its position.
             const glm::vec3 before = t.leaf.GetTransform().Position();
             t.mid.SetParent(&t.root, true);
             ExpectNear(t.leaf.GetTransform().Position(), before, "leaf kept its place");
         }},
        {"mid to the scene root", [](Transform_& t) { t.mid.SetParent(nullptr, false); }},
        {"mid back under root", [](Transform_& t) { t.mid.SetParent(&t.root, false); }},
        {"mid deactivated, root moved, mid active again",
         [](Transform_& t) {
             t.mid.SetActive(false);
             // Root moves while mid is inactive, so the change must reach inactive objects too or
             // mid comes back with its old place.
             t.root.GetTransform().SetPosition({3, 0, -3});
             t.mid.SetActive(true);
         }},
        {"root set where it stands, then mid set where it stands and root moved",
         [](Transform_& t) {
             Transform& root = t.root.GetTransform();
             // Writing values equal to the present ones changes nothing, but must not stop the
             // real move of root below from reaching mid and leaf.
             root.SetLocalPosition(root.LocalPosition());
             root.SetLocalRotation(root.LocalRotation());
             root.SetLocalScale(root.LocalScale());
             t.mid.GetTransform().SetPosition(t.mid.GetTransform().Position());
             root.SetLocalPosition({2, 0, 2});
         }},
        {"leaf set in world values",
         [](Transform_& t) {
             // World values have to be turned into local ones through the parents; the fresh fold
             // reads only those local values, so it checks that conversion.
             t.leaf.GetTransform().SetPosition({0, 0, 0});
             t.leaf.GetTransform().SetEulerAngles({0, 45, 0});
         }},
    };
    // Reads everything once, so that even the first change meets values already kept.
    ExpectAllComposed("start");
    for (const Change& change : changes) {
        change.apply(*this);
        ExpectAllComposed(change.name);
    }
}

TEST_F(Transform_, AZeroThatChangesSignReachesTheWorldValues) {
    Transform& t = other.GetTransform();
    t.SetLocalPosition({0.0f, 0.0f, 1.0f});
    ASSERT_FALSE(std::signbit(t.Position().x));
    // -0.0f == 0.0f is true, so a setter that skipped equal values by that comparison would drop
    // this write. Only the sign bit tells the two apart.
    t.SetLocalPosition({-0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(std::signbit(t.Position().x));
}

TEST_F(Transform_, PooledObjectTakesItsPlaceUnderEachNewParent) {
    // Each new object gets a child of its own, so the checks below also cover a level under the
    // pooled object.
    engine.GetTemplates().Register("Unit/Thing", [](GameObject& go) {
        go.GetWorld().CreateObject("Body", &go).GetTransform().SetLocalPosition({0, 1, 0});
    });
    GameObject& poolObject = Make("Pool");
    poolObject.GetTransform().SetPosition({100, 0, 0});
    auto& pool = poolObject.AddComponent<ObjectPool>();
    GameObject& thing = *pool.Spawn("Unit/Thing", &side);
    GameObject& body = *thing.Child(0);
    thing.GetTransform().SetLocalPosition({1, 0, 0});
    // From here on every check covers the pool, the thing and its body as well as the five objects
    // of the fixture.
    all.insert(all.end(), {&poolObject, &thing, &body});
    ExpectAllComposed("handed out under side");

    pool.Despawn(thing);
    // Despawning puts the object under the pool's own object instead of destroying it, so the
    // reference stays usable.
    ASSERT_EQ(thing.Parent(), &poolObject);
    ExpectAllComposed("back in the pool");
    // The thing lies idle in the pool while the pool moves by 200, and its world values must
    // follow all the same.
    poolObject.GetTransform().SetPosition({-100, 0, 0});
    ExpectAllComposed("pool moved");

    // The same object must come out again, now bringing world values last read under the pool that
    // have to give way to those under leaf.
    ASSERT_EQ(pool.Spawn("Unit/Thing", &leaf), &thing);
    ExpectAllComposed("handed out again under leaf");
    // Mid is two levels above the thing and three above its body, so the turn must pass through
    // the newly joined part.
    mid.GetTransform().SetLocalEulerAngles({0, 180, 0});
    ExpectAllComposed("mid turned");
}

}  // namespace
}  // namespace dravel::platform::testing
