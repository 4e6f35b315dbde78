#pragma once

// What the game asks of the tutorial manager before the real one exists. The game reaches
// it through instance(), which answers a manager that does nothing until one is
// installed.
class iTutorialManager
{
public:
    virtual ~iTutorialManager() {}

    // Forgets the state of the previous player: another profile became current.
    virtual void reset() = 0;

    // The installed manager, or the one that does nothing; never null.
    static iTutorialManager* instance();
    // Installs a manager (null puts back the one that does nothing); the caller keeps
    // ownership.
    static void install(iTutorialManager* manager);
};
