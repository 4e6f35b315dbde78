#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// What a profile property type is called in the property file and what a missing
// or unreadable property of that type reads as.
template <class T>
struct sPropertyType;

#define RUK_PROPERTY_TYPE(T, DEFAULT)                  \
    template <>                                        \
    struct sPropertyType<T>                            \
    {                                                  \
        static constexpr const char* name = #T;        \
        static T defaultValue() { return DEFAULT; }    \
    };
RUK_PROPERTY_TYPE(Float, 0)
RUK_PROPERTY_TYPE(Int, 0)
RUK_PROPERTY_TYPE(UInt, 0)
RUK_PROPERTY_TYPE(Long, 0)
RUK_PROPERTY_TYPE(ULong, 0)
RUK_PROPERTY_TYPE(Color, Color::White)
RUK_PROPERTY_TYPE(Bool, false)
RUK_PROPERTY_TYPE(UInt16, 0)
RUK_PROPERTY_TYPE(Vector2, Vector2::ZERO)
RUK_PROPERTY_TYPE(String, String())
RUK_PROPERTY_TYPE(UTFString, UTFString())
#undef RUK_PROPERTY_TYPE
}
