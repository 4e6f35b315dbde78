// The typed property stores of the profile and its one-line property file.
#include "core/cProfile.h"
#include "core/callStack.h"
#include "core/log.h"
#include "core/iXml.h"
#include "utils/fromString.h"
#include "core/profileText.h"
#include "utils/textFile.h"
#include "utils/toString.h"
#include "utils/utf8.h"
#include <limits>
#include <type_traits>

namespace ruk
{
namespace
{
// The value texts of the property file.
template <class T>
String valueText(const T& value)
{
    return toString(value);
}
String valueText(UInt16 value) { return toString(UInt(value)); }
String valueText(Bool value) { return value ? "true" : "false"; }
String valueText(const Color& value)
{
    // Red, green, blue and alpha, separated by single spaces.
    return toString(value.r) + " " + toString(value.g) + " " + toString(value.b) + " " + toString(value.a);
}
String valueText(const String& value) { return value; }
String valueText(const UTFString& value) { return value.asUTF8(); }

template <class T>
void readValue(T& value, const UTFString& text)
{
    fromString(value, text);
}
template <>
void readValue(UTFString& value, const UTFString& text)
{
    // Text needs no parsing, so whatever the file holds is taken as it is.
    value = text;
}

// A value unlike the given one in every component: a text that reads into the same value
// from both starting points is a text that reads at all.
template <class T>
T unlike(const T& value)
{
    // The largest value steps down: one more would overflow.
    return value == std::numeric_limits<T>::max() ? T(value - 1) : T(value + 1);
}
template <>
Bool unlike(const Bool& value)
{
    return !value;
}
template <>
Color unlike(const Color& value)
{
    // Each component has to differ: if a text supplied only some of them, the untouched ones would
    // stay unequal and setFromText would notice.
    return Color(value.r + 1, value.g + 1, value.b + 1, value.a + 1);
}
template <>
Vector2 unlike(const Vector2& value)
{
    return value + Vector2(1, 1);
}
template <>
String unlike(const String& value)
{
    return value + "?";
}
template <>
UTFString unlike(const UTFString& value)
{
    return value + UTFString("?");
}

template <class T>
struct sTypeTag
{
    // Carries a type as an empty object, so that a generic lambda can receive it as an argument
    // and recover it with decltype.
    typedef T type;
};

// Calls the function with a tag of every property type, in the order of the stores
// in the property file.
template <class F>
void forEachPropertyType(F function)
{
    // This list is the one place that ties the stores together: clearing, writing and the lookup
    // by type name all go through it, so a type left out here would be neither saved, read nor
    // emptied.
    function(sTypeTag<Float>());
    function(sTypeTag<Int>());
    function(sTypeTag<UInt>());
    function(sTypeTag<Long>());
    function(sTypeTag<ULong>());
    function(sTypeTag<Color>());
    function(sTypeTag<Bool>());
    function(sTypeTag<UInt16>());
    function(sTypeTag<Vector2>());
    function(sTypeTag<String>());
    function(sTypeTag<UTFString>());
}
}

cProfile::fOnProfileCreated cProfile::m_onProfileCreated = nullptr;

template <class T>
Bool cProfile::setFromText(const String& name, const UTFString& text)
{
    // Parsing starts from the type's default, so a text that does not read keeps it.
    T value = sPropertyType<T>::defaultValue();
    readValue(value, text);
    T check = unlike(value);
    // Example: if the default is 0, check starts at 1. The text "12" turns both into 12 and the
    // answer is true; a text that does not read leaves 0 and 1, which differ, and the answer is
    // false.
    readValue(check, text);
    set(name, value);
    // The value has been stored in either case, so after false the caller has to replace or remove
    // it, as takeFromBackup does.
    return value == check;
}

template <class T>
Bool cProfile::isWithin(const String& name, const sRange& range)
{
    if constexpr (std::is_arithmetic<T>::value)
    {
        // One comparison in double serves signed, unsigned and floating types alike. Both ends
        // belong to the range, and a value that is not a number fails both tests and so lies
        // outside. get inserts the default when the property is missing.
        const double value = double(get<T>(name));
        return value >= double(range.lowest) && value <= double(range.highest);
    }
    else
        return true;
}

template <class T>
void cProfile::remove(const String& name)
{
    store<T>().erase(decodeUtf8(name));
}

const cProfile::sTypeOperations* cProfile::typeOperations(const String& typeName)
{
    // Built once, on the first call, and constant afterwards, so the pointers handed out stay
    // valid until the program ends.
    static const std::map<String, sTypeOperations> byName = [] {
        std::map<String, sTypeOperations> operations;
        // Each tag fills one row under the type name that writeProps puts into the file, so
        // reading and writing agree on the names.
        forEachPropertyType([&](auto tag) {
            typedef typename decltype(tag)::type T;
            operations[getTypeName<T>()] = {&setFromText<T>, &isWithin<T>, &remove<T>};
        });
        return operations;
    }();
    const auto found = byName.find(typeName);
    return found == byName.end() ? nullptr : &found->second;
}

Bool cProfile::setProperty(const String& _type_name, const String& _name, const UTFString& _val)
{
    RUK_TRY
    const sTypeOperations* operations = typeOperations(_type_name);
    // An unknown type answers true, so readProperties does not report it as a fault; its value is
    // not stored and will be missing from the next save.
    return !operations || operations->setFromText(_name, _val);
    RUK_CATCH("void cProfile::setProperty(const String& _type_name, const String& _name, const WString& _val)")
}

const cProfile::sRange* cProfile::rangeMissed(const String& type, const String& name)
{
    const sRange* range = findRange(type, name);
    const sTypeOperations* operations = typeOperations(type);
    // Tests the value in the store, not a text, so the property must be set first. Null covers
    // three cases: no range, an unknown type, or a value inside its range.
    return range && operations && !operations->isWithin(name, *range) ? range : nullptr;
}

void cProfile::removeProperty(const String& type, const String& name)
{
    if (const sTypeOperations* operations = typeOperations(type))
        operations->remove(name);
}

void cProfile::clearProperties()
{
    // Affects the whole class and not one object, so anything worth keeping must be saved before.
    forEachPropertyType([](auto tag) { store<typename decltype(tag)::type>().clear(); });
}

template <class T>
void cProfile::writeProps(String& text)
{
    // The properties of a type come sorted by name, and no line breaks are added between them.
    for (const auto& property : store<T>())
        text += "<prop " + profileAttribute("Name", property.first.asUTF8()) +
                profileAttribute("Val", valueText(property.second)) + profileAttribute("Type", getTypeName<T>()) +
                "/>";
}

String cProfile::propertiesText(const UTFString& name)
{
    // The profile's name is written here as well as in the registry; findProfilesInFiles reads it
    // back when the registry is lost.
    String text = PROFILE_XML_DECLARATION + "<" + PROPERTIES_ROOT + " " + profileAttribute("Name", name.asUTF8()) + ">";
    forEachPropertyType([&](auto tag) { writeProps<typename decltype(tag)::type>(text); });
    return text + "</" + PROPERTIES_ROOT + ">";
}

void cProfile::saveAllProps()
{
    RUK_TRY
    if (m_name.empty())
        return;
    const String text = validUtf8(propertiesText(m_name));
    const String path = getProfilesDir() + getProfileID();
    // Both files get the same text, main file first. If that write fails the exception leaves the
    // backup as it was, with the last values that were saved.
    writeFile(path + ".xml", text);
    writeFile(path + "_b.xml", text);
    RUK_CATCH("cProfile::saveAllProps")
}

cProfile::tUnread cProfile::readProperties(iXml* xml_doc, const String& path)
{
    tUnread unread;
    iXml* child = nullptr;
    for (UInt index = 0; xml_doc->getChild(index, child, nullptr); ++index)
    {
        const String& type = child->getAttribute("Type");
        const String& name = child->getAttribute("Name");
        const String& value = child->getAttribute("Val");
        String fault;
        // The order matters: setProperty stores the value and rangeMissed then judges what is
        // stored. A refused value therefore stays in the store until takeFromBackup replaces or
        // removes it.
        if (!setProperty(type, name, decodeUtf8(value)))
            fault = "can't be read";
        else if (const sRange* range = rangeMissed(type, name))
            fault = "lies outside its range " + toString(range->lowest) + " to " + toString(range->highest);
        else
            continue;
        logError("the profile file '" + path + "' has the " + type + " property '" + name + "' = '" + value +
                 "', which " + fault);
        unread.emplace_back(type, name);
    }
    return unread;
}

void cProfile::takeFromBackup(const tUnread& unread, iXml* backup, const String& backupPath)
{
    // Keyed by type and name together, because properties of different types may share a name; the
    // pairs in unread have the same form and can be looked up directly.
    std::map<std::pair<String, String>, String> values;
    iXml* child = nullptr;
    // A null backup leaves the map empty, so each unread property is then removed and starts from
    // its default.
    for (UInt index = 0; backup && backup->getChild(index, child, nullptr); ++index)
        values.emplace(std::make_pair(child->getAttribute("Type"), child->getAttribute("Name")),
                       child->getAttribute("Val"));
    for (const auto& property : unread)
    {
        const String& type = property.first;
        const String& name = property.second;
        const auto found = values.find(property);
        // The backup's value has to pass the same two checks as the main file's. Example: with a
        // range of 0 to 10, a main value of 50 is replaced by a backup value of 7, but a backup
        // value of 12 is refused too and the property is removed.
        if (found != values.end() && setProperty(type, name, decodeUtf8(found->second)) && !rangeMissed(type, name))
        {
            logMessage("the property '" + name + "' takes the value '" + found->second + "' of '" + backupPath + "'");
            continue;
        }
        // Refused: the profile holds no value for it, as a new profile would not.
        removeProperty(type, name);
        logWarning("the property '" + name + "' has no sound value in '" + backupPath +
                   "'; it starts again from its default");
    }
}
}
