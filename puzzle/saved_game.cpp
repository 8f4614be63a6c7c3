#include "puzzle/saved_game.h"

#include "puzzle/game_state.h"
#include "puzzle/settings_layout.h"

namespace zentu {

std::vector<std::pair<std::string, std::string>> SavedGameKeys(const SavedGame& game)
{
    return {{Settings::PositionKey, PositionString(game.hands) + StatusDigit(game.solverUsed, game.solved)},
            {Settings::TimeKey, std::to_string(game.elapsed)},
            {Settings::MovesKey, std::to_string(game.moves)},
            {Settings::StartKey, PositionString(game.start)}};
}

std::optional<SavedGame> ReadSavedGame(const std::function<std::string(const char* key)>& key)
{
    const std::string position = key(Settings::PositionKey);
    SavedGame game;
    if (!ParsePosition(position, game.hands)) return std::nullopt;
    ApplyStatusDigit(position, game.solverUsed, game.solved);
    game.elapsed = RestoredTime(key(Settings::TimeKey));
    game.moves = RestoredMoveCount(TextToInt(key(Settings::MovesKey)));
    game.start = game.hands;
    ParsePosition(key(Settings::StartKey), game.start);
    return game;
}

}  // namespace zentu
