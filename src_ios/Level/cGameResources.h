#pragma once
#include "core/rukTypes.h"
#include <OgreDataStream.h>
#include <map>

namespace ruk
{
class iXml;
}
class cGameBase;
class cRecordReader;

// A bag of named resource counters ("Money", "Men", ...). A resource's id is the id of
// the unit type of its name. Only the level's own bag reports its changes, to the level.
class cGameResources
{
public:
    typedef std::map<ruk::Int, ruk::Int> tItems;

    cGameResources();
    // The price of a command: the money and the workers that are not 0.
    static cGameResources price(ruk::Int money, ruk::Int men);
    // Copies the items only: a copy never reports to a level.
    cGameResources(const cGameResources& other);
    // Replaces the items (the report target stays) and reports the change.
    cGameResources& operator=(const cGameResources& rh);
    cGameResources& operator-=(const cGameResources& rh);
    cGameResources& operator+=(const cGameResources& rh);

    // One item per child with a "Name"; its "Count" is 0 when absent.
    void loadXML(ruk::iXml* xml_resources);
    // Whether this bag holds at least every non-zero count of other.
    ruk::Bool contains(const cGameResources& other) const;
    // Sets the count of the item, creating it; no cap and no report.
    void addItem(ruk::Int id, ruk::Int count);
    void addItem(const ruk::String& name, ruk::Int count);
    ruk::Int getItemValueById(ruk::Int id) const;
    ruk::Int getItemValue(const ruk::String& name) const;
    const tItems& getItems() const { return m_items; }

    // Makes this the level's own bag: its changes are reported to game.
    void reportTo(cGameBase* game);
    void changed();
    // Cuts "Money" and "Men" to the configuration's caps.
    void validate();

    void save(Ogre::DataStream& saver) const;
    // Replaces the items with the record's; a damaged record is refused and changes nothing,
    // as is one whose report flag is not the bag's own or whose "Money" or "Men" lie above
    // the caps.
    void load(Ogre::DataStream& loader);
    // A bag record as save writes it (report flag, count, id and count per item), read into
    // a bag that reports nowhere; an item of an unregistered type, or one listed twice, is
    // refused naming the field.
    static cGameResources read(cRecordReader& in, const char* field, ruk::Bool* notify = nullptr);
    // Empties the bag without a report.
    void clear();

private:
    tItems m_items;
    ruk::Bool m_notify_game;
    cGameBase* m_game;
};
