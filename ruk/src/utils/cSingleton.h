#pragma once
#include <OgreException.h>

namespace ruk
{
// One instance per class T, reachable through getSingletonPtr().
// A second construction while an instance exists throws "Object already exist.".
template <class T>
class cSingleton
{
public:
    cSingleton()
    {
        if (ms_instance)
            OGRE_EXCEPT(Ogre::Exception::ERR_DUPLICATE_ITEM, "Object already exist.",
                        "cSingleton::cSingleton()");
        ms_instance = this;
    }
    virtual ~cSingleton() { ms_instance = nullptr; }

    cSingleton(const cSingleton&) = delete;
    cSingleton& operator=(const cSingleton&) = delete;

    // The base part is stored and cast when asked for, once the whole object exists,
    // so a class whose singleton base is not its first base gets its own address back.
    static T* getSingletonPtr() { return static_cast<T*>(ms_instance); }

private:
    static cSingleton* ms_instance;
};

template <class T>
cSingleton<T>* cSingleton<T>::ms_instance = nullptr;
}
