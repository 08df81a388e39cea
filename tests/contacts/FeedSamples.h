#pragma once

#include <QByteArray>

// Feeds in the forms the reader accepts besides RSS 2.0, for the page builder's tests.

// Atom 1.0: the feed's page is its link without rel, the first entry links its alternate
// page and has a summary, the second has only an enclosure and its content.
inline QByteArray AtomSample()
{
    return QByteArray(R"(<?xml version="1.0" encoding="utf-8"?>
<feed xmlns="http://www.w3.org/2005/Atom">
  <title>Atom &amp; co</title><subtitle>About &lt;b&gt;us&lt;/b&gt;</subtitle>
  <link rel="self" href="http://chan.example/feed.atom"/><link href="http://chan.example/"/>
  <entry><title>E1</title><link rel="alternate" href="http://a.example/1"/><summary>s1</summary>
         <content type="html">&lt;p&gt;full&lt;/p&gt;</content></entry>
  <entry><title>E2</title><link rel="enclosure" href="http://a.example/x.mp3"/>
         <content type="html">&lt;p&gt;c2&lt;/p&gt;</content></entry>
</feed>)");
}

// RSS 1.0, whose items stand beside the channel.
inline QByteArray RssOneSample()
{
    return QByteArray(R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"
    xmlns="http://purl.org/rss/1.0/">
  <channel><title>Chan</title><link>http://chan.example/</link><description>About &lt;b&gt;us&lt;/b&gt;</description></channel>
  <item><title>R1</title><link>http://a.example/1</link><description>d1</description></item>
</rdf:RDF>)");
}
