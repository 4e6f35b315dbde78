/*
 * Checks that the singleton pointer follows the life of the one instance: null before it is made
 * and after it is deleted, and set in between. A second instance must throw and leave the first
 * one registered.
 */
#include "utils/cSingleton.h"
#include <gtest/gtest.h>

namespace
{
struct cOther
{
    virtual ~cOther() {}
    int m_padding = 7;
};

// The singleton base is not the first base, so its address differs from the object's.
class cManager : public cOther, public ruk::cSingleton<cManager>
{
public:
    int value() const { return m_value; }
    int m_value = 42;
};

TEST(Singleton, PointerFollowsMakingAndDeleting)
{
    EXPECT_EQ(cManager::getSingletonPtr(), nullptr);
    auto* first = new cManager();
    // cOther lies in front of the singleton base, so the pointer has to be converted to the whole
    // object; a plain reinterpretation of the base's address would fail here.
    EXPECT_EQ(cManager::getSingletonPtr(), first);
    EXPECT_EQ(cManager::getSingletonPtr()->value(), 42);
    delete first;
    EXPECT_EQ(cManager::getSingletonPtr(), nullptr);
    cManager again;
    EXPECT_EQ(cManager::getSingletonPtr(), &again);
}

TEST(Singleton, ASecondInstanceFailsAndLeavesTheFirst)
{
    cManager first;
    try
    {
        // The exception leaves the base's constructor, so the base's destructor does not run for
        // this object and can't clear the pointer to the first.
        cManager second;
        FAIL() << "a second instance was made";
    }
    catch (const Ogre::ItemIdentityException& e)
    {
        EXPECT_EQ(e.getDescription(), "Object already exist.");
        EXPECT_EQ(e.getSource(), "cSingleton::cSingleton()");
    }
    EXPECT_EQ(cManager::getSingletonPtr(), &first);
}
}
