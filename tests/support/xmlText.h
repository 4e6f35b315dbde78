#pragma once
#include "core/cXml.h"
#include <memory>
#include <string>

// Parses a document held in memory under a file name, the way a resource is parsed.
ruk::Bool parseXmlText(ruk::cXml& xml, const std::string& text, const std::string& name = "doc.xml");

// A document parsed from text held in memory (a view's layout element, say); one that
// does not parse fails the calling test.
std::unique_ptr<ruk::cXml> xmlDocument(const std::string& text, const std::string& name = "layout.xml");
