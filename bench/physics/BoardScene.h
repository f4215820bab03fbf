// The board of the board modes, for benchmarks and tests: a narrow vertical board (floor, side
// walls, and front and back walls that keep bodies near z = 0) and a pile of boxes and spheres
// dropped into it, built from engine GameObjects.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace boardscene {

struct Board {
    float width = 4.5f;  // inside, between the side walls
    float depth = 2.0f;  // inside, between the front and back walls
    float height = 60.0f;
    float wall = 0.5f;  // thickness
};

struct BodyPlan {
    bool sphere = false;
    float size = 1.0f;  // edge of a box, diameter of a sphere
    engine::Vector3 position{0.0f};
    float tiltDegrees = 0.0f;  // about z
};

struct PileRecipe {
    int count = 120;
    float sphereShare = 0.5f;
    float minSize = 0.5f;
    float maxSize = 2.0f;
    // Sizes are drawn as min + (max - min) * u^skew: merging makes big bodies rare.
    int skew = 3;
    std::uint32_t seed = 7;
};

// A small generator of its own: the scene must not change when the engine's random does.
class SceneRandom {
public:
    explicit SceneRandom(std::uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    float Next() {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<float>(m_state >> 8) / static_cast<float>(1u << 24);
    }

private:
    std::uint32_t m_state;
};

// Bodies laid out in rows above the floor, apart from each other, ready to fall in.
inline std::vector<BodyPlan> Pile(const PileRecipe& recipe, const Board& board = {}) {
    SceneRandom random(recipe.seed);
    std::vector<BodyPlan> bodies;
    constexpr float kGap = 0.1f;
    float x = 0.0f;
    float rowBottom = kGap;
    float rowHeight = 0.0f;
    for (int i = 0; i < recipe.count; ++i) {
        BodyPlan body;
        body.sphere = random.Next() < recipe.sphereShare;
        const float u = random.Next();
        float grow = 1.0f;
        for (int k = 0; k < recipe.skew; ++k)
            grow *= u;
        body.size = recipe.minSize + (recipe.maxSize - recipe.minSize) * grow;
        // A tilted box needs room for its diagonal.
        const float room = body.size * (body.sphere ? 1.0f : 1.42f) + kGap;
        if (x + room > board.width && x > 0.0f) {
            x = 0.0f;
            rowBottom += rowHeight + kGap;
            rowHeight = 0.0f;
        }
        const float jitter = (random.Next() - 0.5f) * kGap;
        body.position = {-board.width * 0.5f + x + room * 0.5f + jitter, rowBottom + room * 0.5f,
                         (random.Next() - 0.5f) * std::max(0.0f, board.depth - room)};
        body.tiltDegrees = body.sphere ? 0.0f : (random.Next() - 0.5f) * 30.0f;
        x += room;
        rowHeight = std::max(rowHeight, room);
        bodies.push_back(body);
    }
    return bodies;
}

struct WallPlan {
    engine::Vector3 center;
    engine::Vector3 size;
};

inline std::vector<WallPlan> Walls(const Board& b) {
    const float outerWidth = b.width + 2.0f * b.wall;
    const float outerDepth = b.depth + 2.0f * b.wall;
    const float midY = b.height * 0.5f;
    return {
        {{0.0f, -b.wall * 0.5f, 0.0f}, {outerWidth, b.wall, outerDepth}},            // floor
        {{-(b.width + b.wall) * 0.5f, midY, 0.0f}, {b.wall, b.height, outerDepth}},  // left
        {{(b.width + b.wall) * 0.5f, midY, 0.0f}, {b.wall, b.height, outerDepth}},   // right
        {{0.0f, midY, -(b.depth + b.wall) * 0.5f}, {outerWidth, b.height, b.wall}},  // back
        {{0.0f, midY, (b.depth + b.wall) * 0.5f}, {outerWidth, b.height, b.wall}},   // front
    };
}

// Static scenery: one object with a child per wall.
inline engine::GameObject& BuildBoard(engine::World& world, const Board& board = {}) {
    engine::GameObject& root = world.CreateGameObject("Board");
    for (const WallPlan& w : Walls(board)) {
        engine::GameObject& wall = world.CreateGameObject("Wall", &root.GetTransform());
        wall.GetTransform().SetLocalPosition(w.center);
        wall.AddComponent<engine::BoxCollider>().SetSize(w.size);
    }
    return root;
}

inline engine::GameObject& BuildBody(engine::World& world, const BodyPlan& plan) {
    engine::GameObject& go = world.CreateGameObject(plan.sphere ? "Ball" : "Cube");
    go.GetTransform().SetPosition(plan.position);
    go.GetTransform().SetEulerAngles({0.0f, 0.0f, plan.tiltDegrees});
    if (plan.sphere) {
        go.AddComponent<engine::SphereCollider>().SetRadius(plan.size * 0.5f);
    } else {
        go.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(plan.size));
    }
    go.AddComponent<engine::Rigidbody>();
    return go;
}

inline std::vector<engine::GameObject*> BuildPile(engine::World& world,
                                                  const std::vector<BodyPlan>& plans) {
    std::vector<engine::GameObject*> bodies;
    for (const BodyPlan& plan : plans)
        bodies.push_back(&BuildBody(world, plan));
    return bodies;
}

}  // namespace boardscene
