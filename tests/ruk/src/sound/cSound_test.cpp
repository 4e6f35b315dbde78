/*
 * Checks how a sound passes kit notifications on to its listeners, and how it behaves when
 * listeners, resources or the kit go away. A notification is only queued by the sound; the
 * manager's update() delivers it, so a test sees no event until it calls update(). The recorders
 * write what they receive into the shared m_events, which is compared as a whole to check order as
 * well as content. They are registered by address and live on the stack, so each test that ends
 * normally unregisters them or destroys the sound first.
 */
#include "sound/cMusicResourceManager.h"
#include "sound/cSound.h"
#include "sound/cSoundManager.h"
#include "sound/cSoundResourceManager.h"
#include "sound/kit/cKitManager.h"
#include "support/cSoundFixture.h"
#include <functional>

using namespace ruk;

namespace
{
// Writes "name:event" for every event it receives.
struct sRecorder : iSoundEventListener
{
    sRecorder(const std::string& name, std::vector<std::string>& log) : name(name), log(log) {}
    void onSoundEvent(iSound* sound, eSoundEvent event) override
    {
        // Recorded before the callback runs, so the event is in the log even when the callback
        // lets go of the sound.
        log.push_back(name + ":" + std::to_string(int(event)));
        if (onEvent)
            onEvent(sound, event);
    }
    std::string name;
    std::vector<std::string>& log;
    std::function<void(iSound*, eSoundEvent)> onEvent;
};

class Sound : public cSoundFixture
{
protected:
    void SetUp() override
    {
        cSoundFixture::SetUp();
        startSoundManager();
    }
    // Raises a kit notification as the kit's worker would.
    static void report(const SoundPtr& sound, void (kit::iKitSoundListener::*notification)(kit::cKitSound*))
    {
        (static_cast<kit::iKitSoundListener*>(sound.get())->*notification)(nullptr);
    }
    std::vector<std::string> m_events;
};

TEST_F(Sound, EachListenerGetsAllEventsOfTheFrameInOrderOnce)
{
    SoundPtr sound = m_manager->createSound("click.ogg", false, false);
    m_manager->update(0); // drops the Loaded event: nobody listened yet
    sRecorder first("first", m_events), second("second", m_events);
    sound->registerSoundEventListener(&first);
    sound->registerSoundEventListener(&second);

    report(sound, &kit::iKitSoundListener::soundPlayed);
    report(sound, &kit::iKitSoundListener::soundStopped);
    m_manager->update(0);
    // Delivery goes listener by listener, not event by event: the first gets 3 and 5 before the
    // second gets anything.
    EXPECT_EQ(m_events, (std::vector<std::string>{"first:3", "first:5", "second:3", "second:5"}));
    m_events.clear();
    m_manager->update(0);
    EXPECT_TRUE(m_events.empty());

    report(sound, &kit::iKitSoundListener::soundLooped);
    report(sound, &kit::iKitSoundListener::soundPaused);
    // Unregistered while two events are waiting: they then go to the second listener alone, since
    // the list of listeners is read at delivery and not when the event is raised.
    sound->unregisterSoundEventListener(&first);
    m_manager->update(0);
    EXPECT_EQ(m_events, (std::vector<std::string>{"second:6", "second:4"}));
    sound->unregisterSoundEventListener(&second);
}

TEST_F(Sound, TheKitsThreadReportsReachListenersOnTheMainThread)
{
    SoundPtr sound = m_manager->createSound("click.ogg", false, false);
    sRecorder listener("l", m_events);
    const std::thread::id mainThread = std::this_thread::get_id();
    bool onMainThread = true;
    listener.onEvent = [&](iSound*, eSoundEvent) { onMainThread = onMainThread && std::this_thread::get_id() == mainThread; };
    sound->registerSoundEventListener(&listener);
    // Nobody called update() since the creation, so the loaded event is still waiting and comes
    // first.
    sound->play();
    // Loaded, Played, then Stopped when the short click ends.
    ASSERT_TRUE(waitFor([&] {
        // Each poll has to run update() itself, because without it the events would stay queued
        // and the wait would time out.
        m_manager->update(0.016f);
        return m_events.size() >= 3;
    }));
    EXPECT_EQ(m_events, (std::vector<std::string>{"l:1", "l:3", "l:5"}));
    EXPECT_TRUE(onMainThread);
    sound->unregisterSoundEventListener(&listener);
}

TEST_F(Sound, EventsWaitWhileBothCategoriesAreOff)
{
    SoundPtr sound = m_manager->createMusic("menu_theme.ogg", true, true, true);
    sRecorder listener("l", m_events);
    sound->registerSoundEventListener(&listener);
    ASSERT_TRUE(waitFor([&] { return sound->isPlaying(); }));
    m_manager->setSoundEnabled(false);
    m_manager->setMusicEnabled(false);
    ASSERT_TRUE(waitFor([&] { return !sound->isPlaying(); }));
    m_manager->update(0.016f);
    // The music has been stopped, yet its events are held back, not lost, while both switches are
    // off.
    EXPECT_TRUE(m_events.empty());
    // One category is enough to start delivery again, and the events come out in their old order.
    m_manager->setMusicEnabled(true);
    m_manager->update(0.016f);
    EXPECT_EQ(m_events, (std::vector<std::string>{"l:1", "l:3", "l:5"}));
    sound->unregisterSoundEventListener(&listener);
}

TEST_F(Sound, ListenerRegistrationRefusesDuplicatesAndUnknownListeners)
{
    SoundPtr sound = m_manager->createSound("click.ogg", false, false);
    sRecorder listener("l", m_events);
    sound->registerSoundEventListener(&listener);
    try
    {
        sound->registerSoundEventListener(&listener);
        FAIL();
    }
    catch (const Ogre::Exception& e)
    {
        EXPECT_EQ(e.getDescription(), "Listener is already registered");
    }
    sound->unregisterSoundEventListener(&listener);
    try
    {
        sound->unregisterSoundEventListener(&listener);
        FAIL();
    }
    catch (const Ogre::Exception& e)
    {
        EXPECT_EQ(e.getDescription(), "Listener not found");
    }
}

TEST_F(Sound, DestroyingASoundWithListenersLogsInsteadOfEndingTheProgram)
{
    // Declared outside the block so that it outlives the sound, which is destroyed with the
    // listener still registered.
    sRecorder listener("l", m_events);
    {
        SoundPtr sound = m_manager->createSound("click.ogg", false, false);
        sound->registerSoundEventListener(&listener);
    }
    // An exception leaving a destructor would normally end the program, so the error is logged
    // instead. The kit sound must still be released, as the next check shows.
    EXPECT_EQ(m_log.count("Error: cSound has registered listeners"), 1u);
    EXPECT_TRUE(kit::cKitManager::getSingletonPtr()->getSoundNameList().empty());
}

TEST_F(Sound, AListenerMayLetGoOfTheSoundWhileItsEventsAreDelivered)
{
    SoundPtr doomed = m_manager->createSound("click.ogg", false, false);
    SoundPtr other = m_manager->createSound("coin.ogg", false, false);
    sRecorder dropper("dropper", m_events), watcher("watcher", m_events);
    // Both the unregister and the release happen inside the delivery. Unregistering comes first,
    // since a sound destroyed with a listener logs an error.
    dropper.onEvent = [&](iSound*, eSoundEvent event) {
        if (event != SE_PLAYED)
            return;
        doomed->unregisterSoundEventListener(&dropper);
        doomed.reset();
    };
    doomed->registerSoundEventListener(&dropper);
    other->registerSoundEventListener(&watcher);
    // Delivers the loaded events, which are then cleared so that only the reported ones are
    // compared.
    m_manager->update(0);
    m_events.clear();
    report(doomed, &kit::iKitSoundListener::soundPlayed);
    report(doomed, &kit::iKitSoundListener::soundStopped);
    report(other, &kit::iKitSoundListener::soundPlayed);
    m_manager->update(0);
    // The stopped event of the dropped sound (5) no longer arrives, and the other sound still gets
    // its own: losing one sound must not upset the pass over the rest.
    EXPECT_EQ(m_events, (std::vector<std::string>{"dropper:3", "watcher:3"}));
    other->unregisterSoundEventListener(&watcher);
}

// One counter serves effects, sounds, music and both kinds of resource. It only goes up: the theme
// is Sound_5, and after an unload and a new load it is Sound_6.
TEST_F(Sound, EveryKitSoundIsNamedInCreationOrderWhicheverWayItIsMade)
{
    cSoundResourceManager sounds;
    cMusicResourceManager music;
    m_manager->playSound("click.ogg");
    EXPECT_NE(kitSound("Sound_1"), nullptr);
    SoundPtr effect = m_manager->createSound("coin.ogg", false, false);
    EXPECT_EQ(kitSound("Sound_2")->getFileName(), "coin.ogg");
    SoundPtr track = m_manager->createMusic("menu_theme.ogg", false, false, true);
    EXPECT_TRUE(kitSound("Sound_3")->isStream());
    Ogre::ResourcePtr click = sounds.createResource("click.ogg", RESOURCE_GROUP_GAME_DATA);
    click->load();
    EXPECT_FALSE(kitSound("Sound_4")->isStream());

    // Unloading a "Music" resource destroys its kit sound; loading makes a new one.
    Ogre::ResourcePtr theme = music.createResource("menu_theme.ogg", RESOURCE_GROUP_GAME_DATA);
    theme->load();
    EXPECT_TRUE(kitSound("Sound_5")->isStream());
    sRecorder listener("l", m_events);
    // The resource is itself a cSound, which is what makes this static cast valid. The listener
    // sits on that object, not on the kit sound, and so stays registered through the unload.
    SoundPtr themeSound = Ogre::static_pointer_cast<cSound>(theme);
    themeSound->registerSoundEventListener(&listener);
    theme->unload();
    EXPECT_EQ(kitSound("Sound_5"), nullptr);
    m_manager->update(0);
    EXPECT_EQ(m_events, (std::vector<std::string>{"l:1", "l:2"}));
    theme->load();
    EXPECT_EQ(kitSound("Sound_6")->getFileName(), "menu_theme.ogg");
    themeSound->unregisterSoundEventListener(&listener);
    // The test gives up its own references before the resource managers remove theirs.
    themeSound.reset();
    click.reset();
    theme.reset();
    sounds.removeAll();
    music.removeAll();
}

TEST_F(Sound, KeepsItsVolumeAndIgnoresCallsOnceTheKitSoundIsGone)
{
    SoundPtr sound = m_manager->createSound("click.ogg", false, false);
    sound->setLoop(true);
    EXPECT_TRUE(sound->getLoop());
    // The sound pointer outlives the manager and the kit. From here on the sound must answer from
    // its own state: the volume is still stored and returned, while play and position calls have
    // no effect.
    stopSoundManager();
    sound->setVolume(0.25f);
    EXPECT_FLOAT_EQ(sound->getVolume(), 0.25f);
    sound->play();
    sound->setPlayPosition(1);
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_FALSE(sound->isPaused());
    EXPECT_FALSE(sound->isStream());
    EXPECT_FLOAT_EQ(sound->getPlayPosition(), 0);
}

TEST_F(Sound, ReportsLoopsOfStaticAndStreamedSounds)
{
    SoundPtr effect = m_manager->createSound("click.ogg", false, true);
    SoundPtr track = m_manager->createMusic("coin.ogg", false, true, true);
    sRecorder effectListener("effect", m_events), trackListener("track", m_events);
    effect->registerSoundEventListener(&effectListener);
    track->registerSoundEventListener(&trackListener);
    effect->play();
    track->play();
    // The events of both sounds gather in one list in no fixed order, so each is searched for
    // instead of comparing the whole list.
    auto has = [&](const std::string& text) { return std::find(m_events.begin(), m_events.end(), text) != m_events.end(); };
    // EXPECT rather than ASSERT, so that a timeout still reaches the unregister calls at the end.
    // The recorders are declared after the sounds and are destroyed before them.
    EXPECT_TRUE(waitFor([&] {
        m_manager->update(0.016f);
        return has("effect:6") && has("track:6");
    }));
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_TRUE(track->isPlaying());
    effect->unregisterSoundEventListener(&effectListener);
    track->unregisterSoundEventListener(&trackListener);
}
}
