<?xml version="1.0" encoding="UTF-8"?>
<!--
  Brings a news feed into the one form the feed page reads:
    rss/channel with title, description, link, an optional image (title, url, width, height)
    and one item per entry, each with exactly one title, link and description.
  Reads RSS 2.0 (and 0.9x), RSS 1.0 (RDF) and Atom 1.0. (The reader takes an RSS feed whose
  elements stand in a namespace of their own out of it first.)
  Only the first $most-items items are written; the channel's attribute "items" tells how many
  the feed holds.
  A title or description may carry the attribute "type", as Atom's text constructs do: "text"
  (plain text), "html" (markup written as text) or "xhtml" (markup as elements, without
  namespace). Without it a title is plain text and a description is markup written as text.
-->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:atom="http://www.w3.org/2005/Atom"
    xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"
    xmlns:rss1="http://purl.org/rss/1.0/"
    xmlns:xhtml="http://www.w3.org/1999/xhtml"
    exclude-result-prefixes="atom rdf rss1 xhtml">

  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <!-- The reader passes the number of items it shows. -->
  <xsl:param name="most-items" select="500"/>

  <xsl:template match="/">
    <rss version="2.0">
      <xsl:apply-templates select="rss/channel | rdf:RDF/rss1:channel | atom:feed"/>
    </rss>
  </xsl:template>

  <!-- RSS 2.0 and 0.9x -->
  <xsl:template match="channel">
    <channel items="{count(item)}">
      <title><xsl:value-of select="title[last()]"/></title>
      <description><xsl:value-of select="description[last()]"/></description>
      <link><xsl:value-of select="link[last()]"/></link>
      <xsl:for-each select="image[url]">
        <image>
          <title><xsl:value-of select="title[last()]"/></title>
          <url><xsl:value-of select="url[last()]"/></url>
          <width><xsl:value-of select="width[last()]"/></width>
          <height><xsl:value-of select="height[last()]"/></height>
        </image>
      </xsl:for-each>
      <xsl:for-each select="item[position() &lt;= $most-items]">
        <item>
          <title><xsl:value-of select="title[last()]"/></title>
          <link><xsl:value-of select="link[last()]"/></link>
          <description><xsl:value-of select="description[last()]"/></description>
        </item>
      </xsl:for-each>
    </channel>
  </xsl:template>

  <!-- RSS 1.0: image and items stand beside the channel -->
  <xsl:template match="rss1:channel">
    <channel items="{count(../rss1:item)}">
      <title><xsl:value-of select="rss1:title[last()]"/></title>
      <description><xsl:value-of select="rss1:description[last()]"/></description>
      <link><xsl:value-of select="rss1:link[last()]"/></link>
      <xsl:for-each select="../rss1:image[rss1:url]">
        <image>
          <title><xsl:value-of select="rss1:title[last()]"/></title>
          <url><xsl:value-of select="rss1:url[last()]"/></url>
          <width/>
          <height/>
        </image>
      </xsl:for-each>
      <xsl:for-each select="../rss1:item[position() &lt;= $most-items]">
        <item>
          <title><xsl:value-of select="rss1:title[last()]"/></title>
          <link><xsl:value-of select="rss1:link[last()]"/></link>
          <description><xsl:value-of select="rss1:description[last()]"/></description>
        </item>
      </xsl:for-each>
    </channel>
  </xsl:template>

  <!-- Atom 1.0 -->
  <xsl:template match="atom:feed">
    <channel items="{count(atom:entry)}">
      <title><xsl:apply-templates select="atom:title[last()]" mode="atom-text"/></title>
      <description><xsl:apply-templates select="atom:subtitle[last()]" mode="atom-text"/></description>
      <link><xsl:call-template name="atom-link"/></link>
      <xsl:for-each select="(atom:logo | atom:icon)[1]">
        <image>
          <title><xsl:apply-templates select="../atom:title[last()]" mode="atom-text"/></title>
          <url><xsl:value-of select="."/></url>
          <width/>
          <height/>
        </image>
      </xsl:for-each>
      <xsl:for-each select="atom:entry[position() &lt;= $most-items]">
        <item>
          <title><xsl:apply-templates select="atom:title[last()]" mode="atom-text"/></title>
          <link><xsl:call-template name="atom-link"/></link>
          <description>
            <xsl:choose>
              <xsl:when test="atom:summary[1][normalize-space(.) != '' or *]">
                <xsl:apply-templates select="atom:summary[1]" mode="atom-text"/>
              </xsl:when>
              <xsl:otherwise>
                <xsl:apply-templates select="atom:content[1]" mode="atom-text"/>
              </xsl:otherwise>
            </xsl:choose>
          </description>
        </item>
      </xsl:for-each>
    </channel>
  </xsl:template>

  <!-- An Atom text construct: its kind, then its text, or its markup for xhtml (the children
       of its div). Any kind but html and xhtml is text. -->
  <xsl:template match="*" mode="atom-text">
    <xsl:choose>
      <xsl:when test="@type = 'html'">
        <xsl:attribute name="type">html</xsl:attribute>
        <xsl:value-of select="."/>
      </xsl:when>
      <xsl:when test="@type = 'xhtml'">
        <xsl:attribute name="type">xhtml</xsl:attribute>
        <xsl:apply-templates select="xhtml:div/node()" mode="xhtml"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:attribute name="type">text</xsl:attribute>
        <xsl:value-of select="."/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- XHTML markup, kept with its elements and attributes, without namespaces. -->
  <xsl:template match="*" mode="xhtml">
    <xsl:element name="{local-name()}">
      <xsl:for-each select="@*">
        <xsl:attribute name="{local-name()}"><xsl:value-of select="."/></xsl:attribute>
      </xsl:for-each>
      <xsl:apply-templates select="node()" mode="xhtml"/>
    </xsl:element>
  </xsl:template>
  <xsl:template match="text()" mode="xhtml">
    <xsl:value-of select="."/>
  </xsl:template>
  <xsl:template match="comment() | processing-instruction()" mode="xhtml"/>

  <!-- The page a feed or an entry stands for: its alternate link, or a link without rel. -->
  <xsl:template name="atom-link">
    <xsl:value-of select="(atom:link[@rel = 'alternate'] | atom:link[not(@rel)])[1]/@href"/>
  </xsl:template>

</xsl:stylesheet>
