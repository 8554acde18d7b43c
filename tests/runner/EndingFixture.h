/*
 * Puts together what an ending run needs: SetUp makes the preset, the platform and hexagon
 * templates and three materials, and MakeGenerator hands them to a new generator. The order
 * matters. A test first changes m_EndingPreset and fills its EndingObjects with the help of Row,
 * and calls MakeGenerator last, because the build reads the preset at that point. SetUp adds no
 * row kinds, so a test that wants obstacles has to add them. After the build, Platform, Obstacle
 * and Health read the result, and Walk drives the base fixture's collider through it.
 */
#pragma once
// An ending run built from templates made in code: platforms (a trigger, a coloured surface, a
// multiplier label, a place for the ending prop), hexagon obstacles with health, and a preset
// that tests adjust before the generator wakes. The runner's collider walks along +z.

#include <memory>
#include <string>

#include "core/Events.h"
#include "interactables/LevelPieceFixture.h"
#include "interactables/ModuleDamageable.h"
#include "interactables/Obstacles/ObstacleHexagon.h"
#include "platform/render/Material.h"
#include "runner/Ending/EndingObject.h"
#include "runner/Ending/GeneratorPreset.h"
#include "runner/Ending/RunnerEndingGenerator.h"
#include "screws/EndingGroundController.h"

namespace ending_tests {

using Vantorel::Game::EndingObject;
using Vantorel::Game::ModuleDamageable;
using Vantorel::RunnerGenerator::EndingGroundController;
using Vantorel::RunnerGenerator::ObstacleHexagon;
using Vantorel::RunnerGenerator::Ending::BaseEndingObject;
using Vantorel::RunnerGenerator::Ending::GeneratorPreset;
using Vantorel::RunnerGenerator::Ending::RunnerEndingGenerator;

class EndingFixture : public interactables_tests::LevelPieceFixture {
protected:
    // The base set-up comes first because Engine() and m_RunnerCollider belong to it.
    void SetUp() override {
        LevelPieceFixture::SetUp();
        m_EndingPreset = Engine().assets().create<GeneratorPreset>("TestEndingPreset");
        m_EndingPreset->PlatformObject = PlatformTemplate();
        m_EndingPreset->ObjectRowCount = 5;
        m_EndingPreset->DistanceBetweenPlatforms = 10.0f;
        // Black to white lets a platform's colour be read as a number: of five platforms, number 3
        // sits at 3/5 of the gradient and has red 0.6.
        m_EndingPreset->ColorGradient =
            rt::Gradient({{0.0f, rt::Color::black()}, {1.0f, rt::Color::white()}});
        m_Obstacle = ObstacleTemplate();
        // The order counts: the generator gives index 0 to the nearest rows and index 2 to the
        // farthest.
        for (const char* name : {"Near", "Middle", "Far"})
            m_Materials.push_back(
                Engine().assets().create<rt::Material>(std::string("Test") + name));
    }

    // A row kind of hexagons.
    BaseEndingObject Row(float _perRow, float _spacing, int _frequency, float _rowDistance = 5.0f) {
        BaseEndingObject kind;
        // Takes the m_Obstacle of this moment, so a test that swaps the template must do it before
        // calling Row.
        kind.ObjectTemplate = m_Obstacle;
        kind.ObjectPerRow = _perRow;
        kind.DistanceBetweenObjects = _spacing;
        kind.Frequency = _frequency;
        kind.RowDistance = _rowDistance;
        return kind;
    }

    // The generator at the origin, woken (platforms and rows built) and started.
    RunnerEndingGenerator* MakeGenerator() {
        rt::Object* root = rt::Object::create("Ending");
        // Kept inactive while it is filled; on an active object the component would wake inside
        // add_component, before it had a preset or holders.
        root->set_active(false);
        auto* generator = root->add_component<RunnerEndingGenerator>();
        generator->GeneratorPreset = m_EndingPreset;
        generator->PlatformHolder = rt::Object::create("Platforms", *root);
        generator->ObstacleHolder = rt::Object::create("Obstacles", *root);
        for (rt::Material* m : m_Materials) generator->ObstacleMaterials.emplace_back(m);
        root->set_active(true);
        Frames(1);
        return generator;
    }

    // _number counts from 1, as the labels do, so platform 1 is child 0. The child and its
    // component are used without a null check, so assert the platform count first.
    EndingGroundController& Platform(RunnerEndingGenerator& _generator, int _number) {
        rt::Transform* t = _generator.PlatformHolder->transform().child(_number - 1);
        return *t->object().get_component<EndingGroundController>();
    }
    // _child counts from 0 in building order, nearest row first: with three in a row, child 4 is
    // the second obstacle of the second row.
    static rt::Object& Obstacle(RunnerEndingGenerator& _generator, int _child) {
        return _generator.ObstacleHolder->transform().child(_child)->object();
    }
    static float Health(rt::Object& _obstacle) {
        return _obstacle.get_component_in_children<ModuleDamageable>()->m_Health;
    }

    // Carries the runner's collider from one z to another at x = 0, half a unit a frame.
    void Walk(float _fromZ, float _toZ) {
        // Both ends are visited when they lie a multiple of 0.5 apart: from 0 to 2 takes five
        // frames, at 0, 0.5, 1, 1.5 and 2. If _toZ is below _fromZ, nothing moves.
        rt::Transform& t = m_RunnerCollider->transform();
        for (float z = _fromZ; z <= _toZ; z += 0.5f) {
            t.set_position({0.0f, 0.0f, z});
            Frames(1);
        }
    }

    GeneratorPreset* m_EndingPreset = nullptr;
    rt::Object* m_Obstacle = nullptr;
    std::vector<rt::Material*> m_Materials;

private:
    rt::Object* PlatformTemplate() {
        // The prop is registered before the platform because the platform keeps a reference to it.
        // The template store takes ownership of both, so callers must not delete the raw pointers.
        auto prop = std::make_unique<rt::Object>("EndingProp");
        prop->add_component<EndingObject>();
        rt::Object* propTemplate = Engine().templates().add(std::move(prop));

        auto root = std::make_unique<rt::Object>("Platform");
        root->set_layer(rt::layer_from_name("Ignore Raycast"));
        auto* trigger = root->add_component<rt::BoxCollider>();
        trigger->set_trigger(true);
        trigger->set_size({10.0f, 1.0f, 10.0f});
        auto* ground = root->add_component<EndingGroundController>();
        ground->m_InteractionLayers = rt::layer_mask({"Runner"});
        ground->m_InteractionTags = {"Runner"};
        ground->m_Colliders.emplace_back(trigger);
        ground->SelectionColorGradient =
            rt::Gradient({{0.0f, rt::Color{1, 1, 0, 1}}, {1.0f, rt::Color{0, 0, 1, 1}}});
        auto* surface = root->add_component<rt::MeshRenderer>();
        surface->shared_materials.emplace_back(
            Engine().assets().create<rt::Material>("TestPlatformSurface"));
        ground->GraphicsRenderer = surface;
        rt::Object* label = root->add_child(std::make_unique<rt::Object>("Label"));
        ground->MultiplyText = label->add_component<rt::TextLabel>();
        ground->m_EndingObjectContainer = root->add_child(std::make_unique<rt::Object>("Prop"));
        ground->m_RefEndingObject = propTemplate;
        return Engine().templates().add(std::move(root));
    }

    rt::Object* ObstacleTemplate() {
        auto root = std::make_unique<rt::Object>("Hexagon");
        root->set_layer(rt::layer_from_name("Interactable"));
        auto* trigger = root->add_component<rt::BoxCollider>();
        trigger->set_trigger(true);
        // Two units deep along z against Walk's half-unit steps, so the collider cannot pass over
        // it between two frames.
        trigger->set_size({2.0f, 1.6f, 2.0f});
        auto* hexagon = root->add_component<ObstacleHexagon>();
        hexagon->m_InteractionLayers = rt::layer_mask({"Runner"});
        hexagon->m_InteractionTags = {"Runner"};
        hexagon->m_Colliders.emplace_back(trigger);
        hexagon->m_MeshRenderer = root->add_component<rt::MeshRenderer>();
        auto* module = root->add_component<ModuleDamageable>();
        module->m_HealhType = ModuleDamageable::HealthType::Health;
        // Not the health to expect after a build: the generator sets its own figures, such as 5000
        // for the last row.
        module->m_MaxHealth = 20.0f;
        return Engine().templates().add(std::move(root));
    }
};

}  // namespace ending_tests
