<?xml version="1.0" encoding="UTF-8"?>
<!--
  Brings a news feed into the one form the feed page reads:
    rss/channel with title, description, link, an optional image (title, url, width, height)
    and one item per entry, each with exactly one title, link and description.
  Reads RSS 2.0 (and 0.9x), RSS 1.0 (RDF) and Atom 1.0.
-->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:atom="http://www.w3.org/2005/Atom"
    xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"
    xmlns:rss1="http://purl.org/rss/1.0/"
    exclude-result-prefixes="atom rdf rss1">

  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <xsl:template match="/">
    <rss version="2.0">
      <xsl:apply-templates select="rss/channel | rdf:RDF/rss1:channel | atom:feed"/>
    </rss>
  </xsl:template>

  <!-- RSS 2.0 and 0.9x -->
  <xsl:template match="channel">
    <channel>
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
      <xsl:for-each select="item">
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
    <channel>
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
      <xsl:for-each select="../rss1:item">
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
    <channel>
      <title><xsl:value-of select="atom:title[last()]"/></title>
      <description><xsl:value-of select="atom:subtitle[last()]"/></description>
      <link><xsl:call-template name="atom-link"/></link>
      <xsl:for-each select="(atom:logo | atom:icon)[1]">
        <image>
          <title><xsl:value-of select="../atom:title[last()]"/></title>
          <url><xsl:value-of select="."/></url>
          <width/>
          <height/>
        </image>
      </xsl:for-each>
      <xsl:for-each select="atom:entry">
        <item>
          <title><xsl:value-of select="atom:title[last()]"/></title>
          <link><xsl:call-template name="atom-link"/></link>
          <description>
            <xsl:choose>
              <xsl:when test="normalize-space(atom:summary) != ''">
                <xsl:value-of select="atom:summary"/>
              </xsl:when>
              <xsl:otherwise>
                <xsl:value-of select="atom:content"/>
              </xsl:otherwise>
            </xsl:choose>
          </description>
        </item>
      </xsl:for-each>
    </channel>
  </xsl:template>

  <!-- The page a feed or an entry stands for: its alternate link, or a link without rel. -->
  <xsl:template name="atom-link">
    <xsl:value-of select="(atom:link[@rel = 'alternate'] | atom:link[not(@rel)])[1]/@href"/>
  </xsl:template>

</xsl:stylesheet>
