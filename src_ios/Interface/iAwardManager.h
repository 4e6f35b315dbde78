#pragma once

// What the game asks of the award manager before the real one exists. The game reaches
// it through instance(), which answers a manager that does nothing until one is
// installed.
class iAwardManager
{
public:
    virtual ~iAwardManager() {}

    // Forgets the state of the previous player: another profile became current.
    virtual void reset() = 0;

    // The installed manager, or the one that does nothing; never null.
    static iAwardManager* instance();
    // Installs a manager (null puts back the one that does nothing); the caller keeps
    // ownership.
    static void install(iAwardManager* manager);
};
