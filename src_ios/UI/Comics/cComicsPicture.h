#pragma once
#include "core/iXml.h"
#include "ui/views/core/cView.h"

// A picture of a comic scene that remembers where its layout put it: the comic's camera
// places it relative to that base position.
template <class T>
class cComicsPicture : public T
{
public:
    explicit cComicsPicture(ruk::cView* parent) : T(parent), m_basePosition(ruk::Vector2::ZERO) {}
    ~cComicsPicture() override {}

    void loadXML(ruk::iXml* xml) override
    {
        T::loadXML(xml);
        m_basePosition = this->getPosition();
    }

    ruk::Vector2 m_basePosition;
};
