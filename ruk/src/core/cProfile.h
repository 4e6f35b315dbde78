#pragma once
#include "core/rukTypes.h"
#include "core/sPropertyType.h"
#include "utils/utf8.h"
#include "utils/cSingleton.h"
#include <list>
#include <map>
#include <utility>
#include <vector>

namespace ruk
{
class iXml;

// The current player profile. The registry of all profiles ("profiles.xml") names
// them and their IDs; every profile keeps its typed properties in a file named after
// its ID. Switching profiles means deleting this object, which saves it, and
// constructing a new one with the other name.
//
// The typed property stores are class-wide: the game reads and writes them through
// the accessors at any time, the profile object fills them on load and empties them
// when it goes.
class cProfile : public cSingleton<cProfile>
{
public:
    typedef std::list<UTFString> NAME_LIST;
    template <class T>
    using tPropertyMap = std::map<UTFString, T>;
    typedef std::map<UTFString, ULong> tProfileMap;
    typedef void (*fOnProfileCreated)();

    // The values a property of a number type may hold, from lowest to highest: the property
    // of that type and name, or, when numbered, every one whose name is the name followed by
    // a number in decimal ("LR" for "LR12"). A value read from a profile file outside its
    // range is refused as one that can't be read.
    struct sRange
    {
        String type;
        String name;
        Bool numbered;
        Long lowest;
        Long highest;
    };
    typedef std::vector<sRange> tRanges;

    explicit cProfile(const UTFString& name);
    ~cProfile() override;

    void load();
    void loadHeaders(iXml* xml_doc);
    void saveHeaders();
    void saveAllProps();
    void save();
    void createProfile();
    // Removes the profile's registry row and exactly its files. Deleting the current
    // profile makes the first remaining one current and marks this object deleted
    // (its destruction then saves nothing); deleting another one keeps this profile.
    void deleteProfile(const UTFString& name);
    void getNames(NAME_LIST& _names) const;
    // The name of the current profile: this object's own (the registry's current user
    // is not read back when the registry is written for the first time).
    const UTFString& getCurrentUser() const { return m_name; }
    // The ID text of this profile; throws when the profile is not registered.
    String getProfileID() const;
    // Stores the sound manager's volumes as the profile's own.
    void storeSoundSettings();

    // The profiles folder inside the writable folder, with a trailing slash.
    static String getProfilesDir();
    // The registry's current user, read from the files; empty when there is none.
    static UTFString readCurrentUser();
    static Bool hasCurrentUser();
    // An ID as text of at least eight digits: 1 gives "00000001".
    static String idToString(ULong id);
    // True when the file name belongs to the profile of this ID text: the ID text
    // followed by anything but another digit ("00000001.xml", "00000001_b.xml").
    static Bool isProfileFile(const String& fileName, const String& idText);

    // Typed properties. A get of a missing name inserts and returns the type's
    // default; nothing reaches the disk before save.
    template <class T>
    static T get(const String& name);
    template <class T>
    static void set(const String& name, const T& value);
    template <class T>
    static Bool has(const String& name);
    template <class T>
    static const String& getTypeName();

#define RUK_PROFILE_ACCESSORS(T)                                              \
    static T get##T(const String& name) { return get<T>(name); }              \
    static void set##T(const String& name, const T& value) { set(name, value); } \
    static Bool has##T(const String& name) { return has<T>(name); }
    RUK_PROFILE_ACCESSORS(Float)
    RUK_PROFILE_ACCESSORS(Int)
    RUK_PROFILE_ACCESSORS(UInt)
    RUK_PROFILE_ACCESSORS(Long)
    RUK_PROFILE_ACCESSORS(ULong)
    RUK_PROFILE_ACCESSORS(Color)
    RUK_PROFILE_ACCESSORS(Bool)
    RUK_PROFILE_ACCESSORS(UInt16)
    RUK_PROFILE_ACCESSORS(Vector2)
    RUK_PROFILE_ACCESSORS(String)
    RUK_PROFILE_ACCESSORS(UTFString)
#undef RUK_PROFILE_ACCESSORS

    // Stores one property given as text. An unknown type name is skipped; a text that
    // does not parse stores the type's default and answers false.
    static Bool setProperty(const String& _type_name, const String& _name, const UTFString& _val);
    // Empties every typed store.
    static void clearProperties();
    // The game's ranges, beside the engine's own for the volumes; replaces those set before.
    static void setRanges(const tRanges& ranges);

    Bool m_nowPlaying;
    UTFString m_currentUser;
    UTFString m_name;
    ULong m_nextId;
    tProfileMap m_profiles;
    Bool m_headersChanged;
    Bool m_deleted;

    // Called for every newly created profile (the game resets its volumes there).
    static fOnProfileCreated m_onProfileCreated;

private:
    template <class T>
    static tPropertyMap<T>& store();
    template <class T>
    static Bool setFromText(const String& name, const UTFString& text);
    template <class T>
    static Bool isWithin(const String& name, const sRange& range);
    template <class T>
    static void remove(const String& name);
    // What the file's readers do with a property of one type.
    struct sTypeOperations
    {
        Bool (*setFromText)(const String& name, const UTFString& text);
        Bool (*isWithin)(const String& name, const sRange& range);
        void (*remove)(const String& name);
    };
    // The operations of the type of that name; null for a name outside the table.
    static const sTypeOperations* typeOperations(const String& typeName);
    // The range of the property, or null when it has none.
    static const sRange* findRange(const String& type, const String& name);
    // The range that the property's stored value lies outside, or null.
    static const sRange* rangeMissed(const String& type, const String& name);
    // Takes the property out of its store: a get then reads its type's default.
    static void removeProperty(const String& type, const String& name);
    // The type and name of each property whose value could not be read.
    typedef std::vector<std::pair<String, String>> tUnread;
    template <class T>
    static void writeProps(String& text);
    // The single-line property file of the stores.
    static String propertiesText(const UTFString& name);
    void loadProperties();
    // Rebuilds a lost registry from the property files that remain and tells the player.
    void restoreRegistry(Bool damaged);
    // The profiles whose property files remain, by name: the ID from the file name, the
    // name the file holds, or "Player <ID>" when it holds none or another profile has it.
    static tProfileMap findProfilesInFiles();
    // Empties the stores as for a new profile.
    void startAgain();
    // Reads every property of the file at path; each value that can't be read or lies
    // outside its range is logged with the file, the property and the value, and listed.
    tUnread readProperties(iXml* xml_doc, const String& path);
    // The unread properties take their values from the backup where those read and lie in
    // their ranges, and are otherwise taken out of the stores; each is logged.
    void takeFromBackup(const tUnread& unread, iXml* backup, const String& backupPath);
    // The ID for a new profile: m_nextId, raised above every registered ID and every ID
    // that files of the profiles folder carry, so a registry started anew never takes
    // over the files of profiles it lost.
    ULong freeId() const;
    // Writes the whole file from its valid UTF-8 bytes; a file that can't be written is an error.
    static void writeFile(const String& path, const String& utf8);
    // Sets the sound manager's volumes from the profile's own; a volume the profile does not
    // hold keeps the current one.
    void applySoundSettings();
    // The ranges of the profile's own volumes.
    static tRanges soundRanges();
};

template <class T>
cProfile::tPropertyMap<T>& cProfile::store()
{
    static tPropertyMap<T> properties;
    return properties;
}

template <class T>
T cProfile::get(const String& name)
{
    return store<T>().emplace(decodeUtf8(name), sPropertyType<T>::defaultValue()).first->second;
}

template <class T>
void cProfile::set(const String& name, const T& value)
{
    store<T>()[decodeUtf8(name)] = value;
}

template <class T>
Bool cProfile::has(const String& name)
{
    return store<T>().count(decodeUtf8(name)) != 0;
}

template <class T>
const String& cProfile::getTypeName()
{
    static const String typeName = sPropertyType<T>::name;
    return typeName;
}
}
