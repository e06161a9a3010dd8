// assets/shop.json, the designer's file: every item it sells loads as what it claims to be,
// the prices follow the economy of the design notes, and the level's line-up holds its
// runners in its order. A file that is not sound is refused with the place named.

#include "game/shop/shop_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../racer_scene.h"
#include "game/colours/bullet.h"
#include "game/colours/bullet_trail.h"
#include "game/racer/jersey_bone_breaker.h"

namespace VantorGame::test {
namespace {

// The base class is constructed before this member, so whatever RaceTest's constructor sets up is
// in place when shipped() is called. The tests share that one catalogue by reference and must not
// change it.
class ShopCatalogueTest : public RaceTest {
protected:
    const ShopCatalogue& catalogue = *ShopCatalogue::shipped();
};

TEST_F(ShopCatalogueTest, EveryRunnerIsARacerInAJerseyBoundToItsBody) {
    EXPECT_GE(catalogue.runners.size(), 8u);
    for (const ShopItem& runner : catalogue.runners) {
        SCOPED_TRACE(runner.id);
        platform::Node* copy = runner.prefab->instantiate();
        // One step lets the copy run in the scene before it is inspected. It is then destroyed so
        // that the runners don't pile up, while the log is read once at the end and catches an
        // error from any of them.
        h.step();
        ASSERT_NE(copy->getComponent<ControlPlayer>(), nullptr);
        EXPECT_FALSE(copy->getComponentsInChildren<JerseyBoneBreaker>().empty());
        platform::Object::destroy(copy);
    }
    EXPECT_FALSE(h.log().containsError("")) << logText();
}

TEST_F(ShopCatalogueTest, EveryTrailOnABulletShowsTheBulletsColour) {
    EXPECT_GE(catalogue.trails.size(), 6u);
    // The bullet is borrowed from the pool, the first object of its first list, and wears each
    // trail in turn.
    Bullet& bullet = *VantorGameEngine::PoolObjectManager::Instance->pooledObjects.at(0)
                          .at(0)
                          ->getComponent<Bullet>();
    for (const ShopItem& trail : catalogue.trails) {
        SCOPED_TRACE(trail.id);
        ASSERT_NE(trail.prefab->root()->getComponent<BulletTrail>(), nullptr);
        // The trail goes on before the colour changes, so the checks below see whether
        // ChangeColor() reaches the parts of a trail already worn.
        bullet.Wear(trail.prefab);
        bullet.ChangeColor(Point::RED);
        const BulletTrail& worn = *bullet.Worn();
        const bool ownTrail = bullet.trail->enabled();
        // The bullet's own trail must be on exactly when the worn one does not hide it. If it is
        // hidden, the worn trail needs a ribbon or particles of its own, or the bullet would fly
        // with nothing behind it.
        EXPECT_NE(ownTrail, worn.hidesBulletTrail);
        EXPECT_TRUE(ownTrail || !worn.trails.empty() || !worn.particles.empty())
            << "it shows something";
        for (const auto& ribbon : worn.trails) {
            EXPECT_EQ(ribbon->startColor.r, bullet.red.r);
            EXPECT_EQ(ribbon->startColor.b, bullet.red.b);
        }
        for (const auto& sparks : worn.particles) {
            // Where startColors has entries, the first one stands for the sparks; otherwise the
            // single startColor does.
            const platform::Color first =
                sparks->startColors.empty() ? sparks->startColor : sparks->startColors.front();
            EXPECT_EQ(first.g, bullet.red.g);
        }
    }
    bullet.Wear(nullptr);
    EXPECT_TRUE(bullet.trail->enabled()) << "none brings the bullet's own trail back";
    EXPECT_EQ(bullet.Worn(), nullptr);
}

TEST_F(ShopCatalogueTest, PricesSpanOneLevelsPayOutToAboutThirty) {
    // The bounds are in coins: 500 to 6000 for runners and 300 to 3000 for trails.
    for (const auto& [list, least, most] :
         {std::tuple{&catalogue.runners, 500, 6000}, std::tuple{&catalogue.trails, 300, 3000}}) {
        // Each value starts at the opposite bound and is drawn towards its own. With trails at
        // 300, 900 and 3000, cheapest goes from 3000 to 300 and dearest from 300 to 3000. The
        // equalities after the loop therefore need an item exactly at each bound, and a list with
        // no priced item fails.
        int cheapest = most, dearest = least;
        for (const ShopItem& item : *list) {
            // A price of 0 lies below the range and would spoil the minimum.
            if (item.free()) continue;
            EXPECT_GE(item.price, least) << item.id;
            EXPECT_LE(item.price, most) << item.id;
            cheapest = std::min(cheapest, item.price);
            dearest = std::max(dearest, item.price);
        }
        EXPECT_EQ(cheapest, least);
        EXPECT_EQ(dearest, most);
    }
    EXPECT_TRUE(catalogue.runners[0].free() && catalogue.runners[1].free()) << "the boy, the girl";
    ASSERT_EQ(catalogue.dailyGifts.size(), 7u);
    EXPECT_FALSE(catalogue.dailyGifts[6].items.empty()) << "an item on day 7";
}

TEST_F(ShopCatalogueTest, EveryLevelsLineUpHoldsTheRunnersInTheCataloguesOrder) {
    platform::Node* lineUp =
        platform::AssetCache::instance().load<platform::Prefab>("prefabs/racers.json")->root();
    // The sizes must agree first, since the loop uses one index for both lists. A runner added to
    // the catalogue needs its node at the same position in prefabs/racers.json.
    ASSERT_EQ(lineUp->children().size(), catalogue.runners.size());
    for (std::size_t i = 0; i < catalogue.runners.size(); ++i)
        EXPECT_EQ(lineUp->children()[i]->name(), catalogue.runners[i].prefab->root()->name());
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(h.assetsPath() + "/scenes")) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("Level_")) continue;
        ++levels;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // This searches the raw text and not the parsed JSON, so a scene saved with other spacing
        // around the colon would fail too.
        EXPECT_NE(text.str().find(R"("prefab": "prefabs/racers.json")"), std::string::npos)
            << name << " has a line-up of its own";
        EXPECT_EQ(text.str().find(R"("players")"), std::string::npos) << name;
    }
    // Without this the test would pass when no scene matched the name and nothing was checked.
    EXPECT_GE(levels, 1);
}

TEST_F(ShopCatalogueTest, ACatalogueThatIsNotSoundIsRefusedWithThePlaceNamed) {
    const std::string trail =
        R"({"id": "plain", "name": "PLAIN", "price": 0, "prefab": "prefabs/trails/classic.json"})";
    const std::string runner =
        R"({"id": "boy", "name": "SAM", "price": 0, "prefab": "prefabs/characters/boy.json"})";
    // Each argument is the inside of a JSON array: an empty string gives an empty list, and two
    // items are joined with a comma.
    const auto file = [&](const std::string& runners, const std::string& trails,
                          const std::string& gifts) {
        return R"({"runners": [)" + runners + R"(], "trails": [)" + trails +
               R"(], "dailyGifts": [)" + gifts + "]}";
    };
    // The sound file must be accepted first. The cases below each spoil one part of it, so a
    // refusal can be put down to that part.
    EXPECT_NO_THROW((void)ShopCatalogue::fromJson(file(runner, trail, R"({"coins": 5})"), "t"));
    // The expected text begins with the name given to fromJson, here "t", then the path of the
    // fault with positions counted from 0: /runners/1/id is the id of the second runner.
    const struct {
        std::string text;
        std::string says;
    } cases[] = {
        {file(runner + ", " + runner, trail, R"({"coins": 5})"),
         "t: at /runners/1/id: expected an id no other item has, not boy"},
        {file(runner,
              R"({"id": "boy", "name": "X", "price": 0, "prefab": "prefabs/trails/classic.json"})",
              R"({"coins": 5})"),
         "t: at /trails/0/id: expected an id no other item has"},
        {file(
             runner,
             R"({"id": "Big Trail", "name": "X", "price": 0, "prefab": "prefabs/trails/classic.json"})",
             R"({"coins": 5})"),
         "t: at /trails/0/id: expected an id of lower-case letters"},
        {file(
             R"({"id": "boy", "name": "SAM", "price": -1, "prefab": "prefabs/characters/boy.json"})",
             trail, R"({"coins": 5})"),
         "t: at /runners/0/price: expected a price of 0 coins or more"},
        {file(
             R"({"id": "boy", "name": "SAM", "price": 10, "prefab": "prefabs/characters/boy.json"})",
             trail, R"({"coins": 5})"),
         "t: at /runners: expected an item of price 0 among them"},
        {file(R"({"id": "boy", "name": "SAM", "price": 0})", trail, R"({"coins": 5})"),
         "t: at /runners/0/prefab: expected the prefab of the item"},
        {file(
             R"({"id": "boy", "name": "SAM", "price": 0, "prefab": "prefabs/characters/nobody.json"})",
             trail, R"({"coins": 5})"),
         "t: at /runners/0/prefab: expected a loadable asset"},
        {file(runner, "", R"({"coins": 5})"), "t: at /trails: expected at least one item"},
        {file(runner, trail, ""), "t: at /dailyGifts: expected the gift of day 1 at least"},
        {file(runner, trail, R"({"coins": 0})"), "t: at /dailyGifts/0: expected coins above 0"},
        {file(runner, trail, R"({"coins": 5}, {"items": ["plain", "ghost"]})"),
         "t: at /dailyGifts/1/items/1: expected the id of a runner or trail, not ghost"},
        {file(runner, trail, R"({"coins": 5, "gems": 2})"), "t: at /dailyGifts/0"},
    };
    for (const auto& [text, says] : cases) {
        try {
            (void)ShopCatalogue::fromJson(text, "t");
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const platform::DataError& e) {
            // Only the start of the message is compared, so a case may leave out the ending, as
            // the one with "gems" does by giving just the place.
            EXPECT_EQ(std::string(e.what()).substr(0, says.size()), says) << e.what();
        }
    }
}

}  // namespace
}  // namespace VantorGame::test
