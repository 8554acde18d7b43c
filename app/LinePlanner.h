#pragma once
// Where the bot wants the runner across the road. It reads the pieces of the level once (each
// one's place along the path, its side offset and its width) and, each frame, scores offsets
// across the steering range by what the runner would meet ahead on that line: gates by what
// passing them would do to the gun (with the value the bullets can still add on the way, and
// only once a lock in front would be shot away), coins, soldier cards, evolve blocks by the
// year their layers the bullets break would give, and obstacles that the
// bullets cannot break in time. Nearer pieces count more; a swinging piece is met where its
// swing will have carried it. Past the finish line it keeps to the line that stays clear
// longest.

#include <vector>

#include "interactables/ModuleMovement.h"
#include "platform/Runtime.h"

namespace Vantorel::RunnerGenerator {
class Interactable;
class Runner;
}  // namespace Vantorel::RunnerGenerator

namespace Vantorel::App {

// What the gun brings to the track: the shot data and the fire-rate cap.
struct GunView {
    float damage = 1.0f;
    float fire_rate = 1.0f;
    float range = 18.0f;
    int spread = 1;
    float fire_rate_cap = 2.8f;
};

class LinePlanner {
public:
    struct Weights {
        float fire_rate = 10.0f;       // per unit of fire rate gained below the cap
        float range = 1.0f;            // per unit of range
        float coin = 0.1f;             // per coin paid
        float card = 0.5f;             // a soldier card
        float year = 1.5f;             // per year an evolve block's broken layers give
        float knock_back = 8.0f;       // running into an obstacle
        float horizon = 34.0f;         // path units ahead that count
        float behind = 1.2f;           // and behind, while the runner is still going through
        float binding = 3.0f;          // pieces this close count in full
        float far = 0.35f;             // beyond, at most this share, falling with distance
        float half_weight_at = 14.0f;  // to half of it this much farther on
        float shots_per_rate = 1.0f;   // shots a second per unit of fire rate (the first gun)
        float sure_share = 0.7f;       // of the expected hits counted on to break a piece
        float step = 0.25f;            // between two offsets tried
        float inside = 0.8f;           // how far into a good piece the line must go
        float clearance = 0.1f;        // how far clear of a bad one it must stay
        float stay = 0.02f;            // per unit of offset away from the line held
        float ending_horizon = 80.0f;  // past the finish line: how far a clear way is looked for
    };

    LinePlanner() = default;
    explicit LinePlanner(Weights _weights) : m_Weights(_weights) {}

    // Forgets the pieces of the last level.
    void Reset() {
        m_Pieces.clear();
        m_Scanned = false;
    }
    // The best offset from the path for `_runner` now, within `_limits`; `_held` is the offset
    // the bot steers to already, kept when nothing is clearly better.
    float Choose(const RunnerGenerator::Runner& _runner, const GunView& _gun, rt::Vec2 _limits,
                 float _held);
    // Pieces read from the level (0 before the first choice).
    int PieceCount() const { return static_cast<int>(m_Pieces.size()); }

private:
    enum class Kind { Gate, Coin, Card, Obstacle, Evolve };
    struct Piece {
        rt::Ref<RunnerGenerator::Interactable> piece;
        Kind kind = Kind::Obstacle;
        float distance = 0.0f;  // along the path
        float side = 0.0f;      // offset from the path, + to its right
        float half_width = 0.5f;
        rt::Vec3 start;           // world place when read
        rt::Vec3 right{1, 0, 0};  // the path's right there
        // A sideways swing along world X, as the movement module makes it.
        bool swings = false;
        Game::ModuleMovement::ActionProperty swing;
    };
    struct Meeting {
        const Piece* piece;
        float side;    // where it will be when the runner gets there
        float weight;  // by how far ahead it is
        float value;   // what meeting it is worth
    };

    void Scan(const RunnerGenerator::Runner& _runner);
    // Past the finish line the first obstacle touched ends the run: the line whose way stays
    // clear (or is shot clear in time) the longest.
    float ChooseInEnding(const GunView& _gun, rt::Vec2 _limits, float _held, float _here,
                         float _speed) const;
    float SideWhenMet(const Piece& _piece, float _seconds) const;
    float Value(const Piece& _piece, const GunView& _gun, float _ahead, float _speed) const;

    Weights m_Weights;
    std::vector<Piece> m_Pieces;
    std::vector<Meeting> m_Meetings;  // reused each frame
    bool m_Scanned = false;
    float m_RunnerRadius = 0.45f;
};

}  // namespace Vantorel::App
