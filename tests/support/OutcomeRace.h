#pragma once

#include "economy/Money.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Image.h"
#include "platform/ui/Sprite.h"
#include "race/GameConstants.h"
#include "support/MiniRace.h"
#include "ui/UIManager.h"

#include <memory>
#include <string>
#include <vector>

// A race of MiniRace whose outcome is played out: the start-up and garage scenes exist, the
// save says which level this is, the controller holds the two coin wallets and the pictures of
// the unique cars.
class OutcomeRace : public MiniRace {
protected:
    static constexpr int kRaceScene = 1;

    GameManager& Race(int lvlCount, int lvlIndex, int money, const std::vector<std::string>& uniqueCars = {}) {
        std::string won;
        for (const std::string& id : uniqueCars) won += (won.empty() ? "\"" : ",\"") + id + "\"";
        File::WriteAllText((dataDir / "Save.txt").string(),
                           "{\"reversed\":true,\"uniqueCars\":[" + won +
                               "],\"currentCarName\":\"sport_1\",\"lvlCount\":" + std::to_string(lvlCount) +
                               ",\"lvlIndex\":" + std::to_string(lvlIndex) + ",\"m_money\":" + std::to_string(money) +
                               "}");
        for (const int scene : {SceneIndex::kStartup, SceneIndex::kGarage})
            Engine::Get().RegisterScene(scene, "Scene" + std::to_string(scene), [](Scene& s) {
                s.CreateSceneObject("SaveManager")->AddComponent<SaveManger::SaveManager>();
            });
        GameManager& game = LoadRace(0);
        game.sceneIndex = kRaceScene;
        SceneObject& wallets = game.sceneObject();
        game.money = wallets.AddComponent<Money>(Money::MoneyType::Coins, 0, true);
        game.coinsOnLevel = wallets.AddComponent<Money>(Money::MoneyType::CoinsOnLevel, 0, false);
        for (int n = 11; n <= 18; ++n) {
            const std::string id = "car" + std::to_string(n);
            game.uniqueCarSprites.push_back(std::make_shared<Sprite>(Sprite::Create(::Image(4, 4), id)));
        }
        RunFrames(1);  // the wallets start
        return game;
    }
    // Any scene of these tests has a SaveManager.
    static SaveManger::SaveState Saved() { return FindComponent<SaveManger::SaveManager>()->ReadSaveFromJson(); }
    static int ActiveScene() { return SceneManager::GetActiveScene().buildIndex(); }
};
