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

// Atom's three kinds of text: "text" shows as written, "html" is markup written as text, and
// "xhtml" is markup inside a div, here also with a prefix of its own.
inline QByteArray AtomTextKindsSample()
{
    return QByteArray(R"(<feed xmlns="http://www.w3.org/2005/Atom" xmlns:x="http://www.w3.org/1999/xhtml">
  <title type="html">AT&amp;amp;T &lt;b&gt;news&lt;/b&gt;</title>
  <subtitle type="xhtml"><div xmlns="http://www.w3.org/1999/xhtml">All <b>about</b> it</div></subtitle>
  <link href="http://chan.example/"/>
  <entry><title type="text">1 &lt; 2 &amp; more</title><link href="http://a.example/1"/>
         <summary type="text">Use &lt;b&gt; for bold</summary></entry>
  <entry><title type="xhtml"><div xmlns="http://www.w3.org/1999/xhtml">Big <i>deal</i></div></title>
         <content type="xhtml"><x:div><x:p class="lead">One <x:a href="http://a.example/">link</x:a><x:br/>two</x:p></x:div></content></entry>
  <entry><title type="html">&lt;script&gt;x()&lt;/script&gt;Plain</title>
         <summary type="html">&lt;p&gt;html &amp;amp; more&lt;/p&gt;</summary></entry>
</feed>)");
}
