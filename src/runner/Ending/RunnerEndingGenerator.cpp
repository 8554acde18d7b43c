/*
 * Builds the ending run from a preset by cloning platforms and obstacle rows into two holders.
 * Both are created on enable, with obstacle health rising by row. The start step then records the
 * origin for high score distances and overwrites the health of the last obstacles. That step finds
 * them by their place among the holder's children, so it must follow the creation and relies on
 * the order in which the rows were cloned.
 */
#include "runner/Ending/RunnerEndingGenerator.h"

#include <array>

#include "core/EventManager.h"
#include "core/Events.h"
#include "core/Logger.h"
#include "data/Local/PlayerData.h"
#include "interactables/ModuleDamageable.h"
#include "interactables/Obstacles/Obstacle.h"
#include "interactables/Obstacles/ObstacleHexagon.h"
#include "screws/EndingGroundController.h"

namespace Vantorel::RunnerGenerator::Ending {

using Managers::EventManager;
using Managers::Listener;

namespace {
constexpr const char* kTag = "RunnerEndingGenerator";

// Sets maximum and current health together, so the obstacle starts full; a missing module is
// ignored.
void SetObstacleHealth(Game::ModuleDamageable* _module, float _health) {
    if (!_module) return;
    _module->m_MaxHealth = _health;
    _module->m_Health = _health;
}
}  // namespace

void RunnerEndingGenerator::on_enabled() {
    CreatePlatforms();
    CreateObjects();
    if (EventManager::Instance()) {
        EventManager::StartListening(Events::PlayEnd,
                                     Listener(this, &RunnerEndingGenerator::OnPlayEnd));
        m_Listening = true;
    }
}

void RunnerEndingGenerator::on_disabled() {
    // Only a subscription made by on_enabled is undone.
    if (!m_Listening || !EventManager::Exists()) return;
    EventManager::StopListening(Events::PlayEnd, Listener(this, &RunnerEndingGenerator::OnPlayEnd));
    m_Listening = false;
}

void RunnerEndingGenerator::on_started() {
    startPos = transform().position();
    SetLastObstaclesHealth();
}

void RunnerEndingGenerator::CreatePlatforms() {
    const auto* preset = GeneratorPreset.get();
    if (!preset) {
        Core::Logger::LogError(kTag, "No generator preset on " + object().name());
        return;
    }
    float z = preset->EndingStartingPoint.z;
    const int n = preset->ObjectRowCount;
    for (int i = 0; i < n; ++i) {
        // Steps before placing, so the first platform lies one distance past the starting point.
        // From z = 10 with distance 5, three platforms stand at 15, 20 and 25.
        z += preset->DistanceBetweenPlatforms;
        InstantiatePlatform({0.0f, 0.0f, z}, i + 1, i >= n - 1);
    }
}

void RunnerEndingGenerator::InstantiatePlatform(rt::Vec3 _pos, int _index, bool _isLast) {
    const auto* preset = GeneratorPreset.get();
    const rt::Object* source = preset ? preset->PlatformObject.get() : nullptr;
    rt::Object* holder = PlatformHolder.get();
    if (!source || !holder) {
        Core::Logger::LogError(kTag, "A platform needs the preset's template and a holder");
        return;
    }
    rt::Object* clone = rt::instantiate(*source, holder);
    if (!clone) return;
    clone->transform().set_local_position(_pos);
    if (auto* ground = clone->get_component<EndingGroundController>()) {
        ground->m_isLast = _isLast;
        ground->IsLastCheck();
        const float n = static_cast<float>(preset->ObjectRowCount);
        // The 1-based index makes the last platform land exactly on the gradient's end: four
        // platforms sample 0.25, 0.5, 0.75 and 1.
        ground->ChangeColor(preset->ColorGradient.evaluate(static_cast<float>(_index) / n), _index);
        ground->SetColor();
    }
    m_Platforms.emplace_back(clone);
}

void RunnerEndingGenerator::CreateObjects() {
    const auto* preset = GeneratorPreset.get();
    if (!preset) return;
    const rt::Vec3 start = preset->EndingStartingPoint;
    float z = start.z;
    for (int row = 0; row < preset->ObjectRowCount; ++row) {
        const BaseEndingObject* kind = SelectCorrectEndingObject(row);
        if (!kind) {
            Core::Logger::LogError(kTag, "The preset has no row kinds");
            return;
        }
        // Added before and after the row, so the gap between two rows is the sum of both kinds'
        // distances: 4 followed by 6 puts them 10 apart.
        z += kind->RowDistance;
        const float d = kind->DistanceBetweenObjects;
        // A fractional count rounds up: 2.5 gives three obstacles.
        for (int i = 0; static_cast<float>(i) < kind->ObjectPerRow; ++i) {
            // The first on the start line, then pairs either side with doubling gaps.
            float x = start.x;
            // With d = 2, i = 1, 2, 3, 4 gives x = -2, 2, -6, 6.
            if (i > 0)
                x = (i % 2 == 1) ? d * static_cast<float>(-i) : d * static_cast<float>(i - 1);
            InstantiateObjects({x, start.y, z}, row, *preset, *kind);
        }
        z += kind->RowDistance;
    }
}

const BaseEndingObject* RunnerEndingGenerator::SelectCorrectEndingObject(int _rowIndex) const {
    const auto* preset = GeneratorPreset.get();
    if (!preset || preset->EndingObjects.empty()) return nullptr;
    const auto& kinds = preset->EndingObjects;
    // Handled apart because 0 is a multiple of every frequency and would take the first kind that
    // has one.
    if (_rowIndex == 0) return &kinds.back();
    // The first match wins, so list order matters. With frequencies 3, 2 and a last kind of 0, row
    // 6 takes the first, row 4 the second and row 5 the last. The zero test also guards the
    // modulo.
    for (const BaseEndingObject& kind : kinds)
        if (kind.Frequency != 0 && _rowIndex % kind.Frequency == 0) return &kind;
    return &kinds.back();
}

void RunnerEndingGenerator::InstantiateObjects(
    rt::Vec3 _pos, int _index, const ::Vantorel::RunnerGenerator::Ending::GeneratorPreset& _preset,
    const BaseEndingObject& _baseEndingObject) {
    const rt::Object* source = _baseEndingObject.ObjectTemplate.get();
    rt::Object* holder = ObstacleHolder.get();
    if (!source || !holder) {
        Core::Logger::LogError(kTag, "An obstacle row needs its template and a holder");
        return;
    }
    rt::Object* clone = rt::instantiate(*source, holder);
    if (!clone) return;
    clone->transform().set_local_position(_pos);

    const int n = _preset.ObjectRowCount;
    // Integer division leaves the remainder to the far band: 10 rows split into 0-2, 3-5 and 6-9.
    // Below 3 rows, all of them are in the far band.
    const int third = n / 3;
    const std::size_t band = _index < third ? 0 : (_index < 2 * third ? 1 : 2);
    if (auto* hexagon = clone->get_component<ObstacleHexagon>()) {
        rt::MeshRenderer* renderer = hexagon->m_MeshRenderer.get();
        rt::Material* material =
            band < ObstacleMaterials.size() ? ObstacleMaterials[band].get() : nullptr;
        // Without a material for the band the clone keeps its own. An empty list has no slot 0 to
        // replace, so the material is appended.
        if (renderer && material) {
            if (renderer->shared_materials.empty())
                renderer->shared_materials.emplace_back(material);
            else
                renderer->set_shared_material(0, material);
        }
    }
    if (clone->get_component<Obstacle>()) {
        // With the default 100 and 100, row 0 gets 100 and row 3 gets 400.
        SetObstacleHealth(
            clone->get_component_in_children<Game::ModuleDamageable>(true),
            _preset.m_StartHealth + _preset.m_AddHealthPerRow * static_cast<float>(_index));
    }
    m_Objects.emplace_back(clone);
}

// Three neighbouring positions share a factor: 0 to 2 give 5000, 27 to 29 give 71. The range check
// keeps the index within the ten entries.
std::int32_t RunnerEndingGenerator::LastRowsHealthFactor(int _positionFromEnd) {
    static constexpr std::array<std::int32_t, 10> kFactors = {5000, 1500, 750, 571, 421,
                                                              271,  221,  171, 121, 71};
    if (_positionFromEnd < 0 || _positionFromEnd > 29) return 0;
    return kFactors[static_cast<std::size_t>(_positionFromEnd / 3)];
}

void RunnerEndingGenerator::SetLastObstaclesHealth() {
    rt::Object* holder = ObstacleHolder.get();
    if (!holder) return;
    std::int64_t loops = 0;
    if (auto* player = Data::Local::PlayerData::Instance())
        loops = player->m_Data->m_LevelLoopCount;
    const rt::Transform& t = holder->transform();
    const int count = t.child_count();
    // Counts single children from the end, not rows, so a row of five uses five positions. A child
    // that is no obstacle is skipped but still uses up its position.
    for (int p = 0; p < count && p <= 29; ++p) {
        rt::Object& child = t.child(count - 1 - p)->object();
        if (!child.get_component<Obstacle>()) continue;
        const std::int64_t k = LastRowsHealthFactor(p);
        auto* module = child.get_component_in_children<Game::ModuleDamageable>(true);
        // Equals (loops + 1) * k: the last obstacle has 5000 on the first pass and 15000 after two
        // loops. Without player data, loops is 0.
        SetObstacleHealth(module, static_cast<float>(loops * k + k));
        if (module) module->CalculateHealth();
    }
}

void RunnerEndingGenerator::SetHighscoreObject(rt::Object* _playerObject, float _highScore) {
    if (!_playerObject) return;
    const rt::Vec3 at = _playerObject->transform().position();
    if (at.z <= startPos.z) return;
    // Straight-line distance, sideways offset included: 3 across and 4 ahead count as 5. The
    // marker appears only when this beats the given score.
    const float d = (at - startPos).length();
    if (_highScore < d) CreateHighScoreObject(at.x, d);
}

void RunnerEndingGenerator::CreateHighScoreObject(float _xPos, float _highScore) {
    const auto* preset = GeneratorPreset.get();
    const rt::Object* source = preset ? preset->HighScoreObject.get() : nullptr;
    if (!source) return;
    // Parented to the generator, so the distance serves directly as local z.
    if (rt::Object* clone = rt::instantiate(*source, &object()))
        clone->transform().set_local_position({_xPos, 0.0f, _highScore});
}

void RunnerEndingGenerator::ClearPlatforms() {
    // With nothing recorded, the holder's children are taken instead. They are collected before
    // anything is destroyed, so the child indices do not shift during the walk.
    if (m_Platforms.empty()) {
        if (rt::Object* holder = PlatformHolder.get()) {
            const rt::Transform& t = holder->transform();
            for (int i = 0; i < t.child_count(); ++i)
                m_Platforms.emplace_back(&t.child(i)->object());
        }
    }
    rt::Engine& engine = rt::Engine::current();
    for (const rt::Ref<rt::Object>& platform : m_Platforms)
        if (rt::Object* o = platform.get()) engine.destroy_now(o);
    m_Platforms.clear();
}

void RunnerEndingGenerator::OnPlayEnd(const Managers::EventParams* /*_params*/) {}

}  // namespace Vantorel::RunnerGenerator::Ending
