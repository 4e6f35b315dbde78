#pragma once
#include "UI/Comics/cComics.h"
#include "core/cProfile.h"
#include "core/cXmlManager.h"
#include "ogre/cWindowEvents.h"
#include "support/cHeadlessUi.h"
#include "ui/utils/uiScavenger.h"
#include <gtest/gtest.h>
#include <string>

// Comics from a layout of the test's own, without textures, run frame by frame on the
// engine clock.
class cComicsFixture : public ::testing::Test, protected cHeadlessUi
{
protected:
    cComicsFixture() { ruk::cProfile::clearProperties(); }
    ~cComicsFixture() override
    {
        ruk::cWindowEvents::setAppActive(nullptr, true);
        if (cComics* comics = cComics::getSingletonPtr())
            if (!ruk::cScavenger::isInGarbage(comics))
                ruk::cScavenger::discard(comics);
        ruk::cScavenger::freeAll();
        ruk::cProfile::clearProperties();
    }

    // The layout file with the root's attributes and children.
    void writeLayout(const std::string& attributes, const std::string& children)
    {
        m_data.write(cComics::LAYOUT, "<Comics " + attributes + ">" + children + "</Comics>");
        m_data.index();
        ruk::cXmlManager& documents = *ruk::cXmlManager::getSingletonPtr();
        if (documents.resourceExists(cComics::LAYOUT, ruk::RESOURCE_GROUP_GAME_DATA))
            documents.remove(cComics::LAYOUT, ruk::RESOURCE_GROUP_GAME_DATA);
    }
};
