// A small world on 127.0.0.1 for the run command and the whole-program
// tests: an account, a character and a zone server, each a scripted peer
// that answers one client after the other until the world stops.
//
// Any account and password log in, except an account named "refuse<code>"
// (for example "refuse1"), which gets the login refusal of that code. The
// character server offers two characters and makes new ones; the zone server
// plays the sample map with monsters that walk and fight back (an attack
// request of action 0 strikes once, of action 7 once a second until the
// monster falls or the client stops), a merchant who talks, sells against
// the character's money and buys back what the character carries at half its
// price, items on the ground, an effect on the player and one
// on the merchant, and echoes each chat line (a line with "show effect N" also
// starts effect N on the player, one with "show effect N on ID" on that actor).
// Like a server it keeps the character's status: each blow a monster lands
// lowers the HP (never below 1), a tonic used from the inventory gives HP back
// and leaves one fewer, what is bought, sold or drunk changes the weight carried, and
// a fallen monster is worth base and job experience, with levels at the
// sample's own thresholds, whose status points raise the base stats (a point
// costs 2 up to 10, one more for each ten above, and 99 is the most). The
// player may leave the game or go back to the character select at any time.
// A monster strikes from a cell beside the player
// (walking there first when it stands elsewhere) and never steps onto a cell
// the player, the merchant or another monster holds.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ScriptedPeer;

class SampleWorld {
public:
    // The account server listens at accountPort (0: a port the system picks).
    explicit SampleWorld(std::uint16_t accountPort = 0);
    ~SampleWorld();
    SampleWorld(const SampleWorld&) = delete;
    SampleWorld& operator=(const SampleWorld&) = delete;

    // False when one of the three could not listen (the port is taken).
    bool Listening() const;
    std::uint16_t AccountPort() const;
    // The zone server's port, for tests that take a game mode straight into the map.
    std::uint16_t ZonePort() const;
    // Starts answering; Stop (or the destructor) ends all three servers.
    void Start();
    void Stop();

    // What the client asked for, one line each, in order: "login NAME",
    // "characters", "select SLOT", "make NAME", "enter CHARID", "map loaded",
    // "walk X Y", "chat TEXT", "name ID", "attack ID", "hit ID", "down ID",
    // "talk ID", "next ID", "shop ID", "buy ITEM COUNT", "sell INDEX COUNT",
    // "use INDEX", "raise STATUSID", "restart TYPE", "quit", "keep-alive"; and
    // what it sent of the character: "hp HP" after a blow or
    // a tonic, "weight TENTHS" after a purchase, a sale or a tonic, "base level N" and
    // "job level N" at a level up.
    std::vector<std::string> Events() const;
    // While set, name requests are noted but not answered: the client asks
    // again the next time the mouse is over that actor.
    void WithholdNames(bool withhold);

    // The sample's fixed ids and cells, for tests that play it.
    static constexpr std::uint32_t kAccountId = 2000001;
    static constexpr std::uint32_t kMerchantId = 50001;
    static constexpr std::uint32_t kFirstMonsterId = 60001;
    static constexpr int kMonsterCount = 3;
    // The last monster is drawn from a 3D model, the others and the merchant from sprites.
    static constexpr int kModelMonsterJob = 1288;
    // On dry ground east of the pond.
    static constexpr int kStartX = 28, kStartY = 20;
    static constexpr int kMerchantX = 32, kMerchantY = 20;
    // The effects the map starts on the player and on the merchant.
    static constexpr int kPlayerEffect = 145, kMerchantEffect = 375, kMerchantAura = 200;

    struct State;

private:
    std::unique_ptr<State> m_state;
    std::unique_ptr<ScriptedPeer> m_account, m_character, m_zone;
};
