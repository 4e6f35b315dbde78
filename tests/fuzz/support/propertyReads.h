/*
 * Walks a property store section by section and asks for each stored value in eleven types,
 * whatever its text looks like, so that every conversion meets text meant for another type.
 * cOpenStore opens up the section table that readEveryProperty takes its names from.
 */
#pragma once
#include "core/cPropertySections.h"

// Exposes the store of a constants or settings object to the harness.
template <class tStore>
class cOpenStore : public tStore
{
public:
    using tStore::tStore;
    // The base depends on tStore, so m_sections is found only through this->.
    const ruk::cPropertySections& sections() const { return this->m_sections; }
};

// Reads every value of the store as every type a reader may ask for.
template <class tStore>
void readEveryProperty(cOpenStore<tStore>& store)
{
    for (const auto& section : store.sections().getSections())
        for (const auto& value : section.second)
        {
            const ruk::String& s = section.first;
            const ruk::String& n = value.first;
            ruk::Color colour;
            ruk::UTFString text;
            ruk::String plain;
            ruk::Vector3 vector3;
            ruk::Vector2 vector2;
            ruk::Float real;
            ruk::ULong ulong;
            ruk::Long slong;
            ruk::UInt uint;
            ruk::Int sint;
            ruk::Bool flag;
            // What is read is thrown away; only the conversion matters. Nothing is caught here, so
            // an exception from one read ends the walk and reaches the caller.
            store.getPropertyT(s, n, colour);
            store.getPropertyT(s, n, text);
            store.getPropertyT(s, n, plain);
            store.getPropertyT(s, n, vector3);
            store.getPropertyT(s, n, vector2);
            store.getPropertyT(s, n, real);
            store.getPropertyT(s, n, ulong);
            store.getPropertyT(s, n, slong);
            store.getPropertyT(s, n, uint);
            store.getPropertyT(s, n, sint);
            store.getPropertyT(s, n, flag);
        }
}
