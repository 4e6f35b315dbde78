#pragma once
#include "UI/Comics/cComicsPicture.h"
#include "UI/Comics/comicsClock.h"
#include "UI/Comics/iComicsItem.h"
#include "core/iXml.h"
#include "ui/views/core/cControl.h"
#include "utils/fromString.h"
#include <algorithm>
#include <cmath>
#include <limits>

// The base position of a picture is the one its layout gave; other controls are not moved
// by the camera and answer where they are.
template <class U>
const ruk::Vector2& comicsBasePosition(const cComicsPicture<U>& picture)
{
    return picture.m_basePosition;
}
inline const ruk::Vector2& comicsBasePosition(const ruk::cControl& control) { return control.getPosition(); }

// A timed element of a comic scene: the comic starts it at its show time; it then fades
// in, stays for its showing time and fades out by itself, on the plain frame time.
template <class T>
class cComicsItem : public T, public iComicsItem
{
public:
    explicit cComicsItem(ruk::cView* parent)
        : T(parent), m_timeShow(0), m_timeShowing(0), m_speedShowing(0), m_speedHiding(0), m_alphaSpeed(0),
          m_started(false)
    {
    }
    ~cComicsItem() override {}

    void loadXML(ruk::iXml* xml) override
    {
        T::loadXML(xml);
        ruk::fromString(m_timeShow, xml->getAttribute("TimeShow"));
        ruk::fromString(m_timeShowing, xml->getAttribute("TimeShowing"));
        ruk::fromString(m_speedShowing, xml->getAttribute("SpeedShowing"));
        ruk::fromString(m_speedHiding, xml->getAttribute("SpeedHiding"));
        m_speedShowing = std::fabs(m_speedShowing);
        m_speedHiding = -std::fabs(m_speedHiding);
        // The countdown ends where the fade-out must begin to reach alpha 0 at the end of
        // the showing time. An item shorter than its own fade-out begins fading at once.
        if (m_timeShowing > 0 && m_speedHiding != 0)
        {
            m_timeShowing += 1 / m_speedHiding;
            m_timeShowing = std::max(m_timeShowing, std::numeric_limits<ruk::Float>::min());
        }
    }

    void fadeIn() override
    {
        if (m_timeShow >= 0 && m_speedShowing > 0)
        {
            this->setAlpha(0);
            m_alphaSpeed = m_speedShowing;
        }
        m_started = true;
        this->show();
        this->enable();
    }

    void fadeOut()
    {
        m_alphaSpeed = m_speedHiding < 0 ? m_speedHiding : -10000.0f;
        m_timeShowing = 0;
    }

    ruk::Bool isStarted() const override { return m_started; }
    ruk::Float getTimeShow() const override { return m_timeShow; }
    ruk::Float getTimeShowing() const override { return m_timeShowing; }
    const ruk::Vector2& getBasePosition() const override { return comicsBasePosition(static_cast<const T&>(*this)); }
    ruk::cControl* getControl() override { return this; }

    void process() override
    {
        T::process();
        if (!m_started || !this->isVisible() || !this->isEnabled() || !isComicsWindowActive())
            return;
        const ruk::Float dt = comicsFrameTime();
        if (m_alphaSpeed != 0)
        {
            ruk::Float alpha = this->getAlpha() + m_alphaSpeed * dt;
            if (alpha >= 1)
            {
                alpha = 1;
                m_alphaSpeed = 0;
            }
            else if (alpha < 0)
            {
                alpha = 0;
                m_alphaSpeed = 0;
                this->hide();
                this->disable();
            }
            this->setAlpha(alpha);
        }
        if (m_timeShowing > 0)
        {
            m_timeShowing -= dt;
            if (m_timeShowing <= 0)
                fadeOut();
        }
    }

    ruk::Float m_timeShow;
    ruk::Float m_timeShowing;
    ruk::Float m_speedShowing;
    ruk::Float m_speedHiding;
    ruk::Float m_alphaSpeed;
    ruk::Bool m_started;
};
